#include "ai/import/open_document_parser.h"

#include "ai/import/package_xml.h"
#include "platform/qstring_text.h"

#include <algorithm>

namespace lumora::OpenDocumentParser {

namespace {

// The spaces of a text:s element: its "c" attribute clamped to 1…64; absent or unreadable
// means one.
int spaceCount(const QXmlStreamAttributes& attributes) {
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (PackageXML::localName(attribute.qualifiedName()) == u"c") {
            bool ok = false;
            const qlonglong count = attribute.value().toLongLong(&ok);
            return ok ? int(std::clamp<qlonglong>(count, 1, 64)) : 1;
        }
    }
    return 1;
}

}  // namespace

std::vector<Page> pages(const QByteArray& bytes) {
    std::vector<Page> result;
    QString paragraph;
    int depth = 0;
    bool inNotes = false;
    const bool wellFormed =
        PackageXML::parse(bytes, [&](QXmlStreamReader& reader, QXmlStreamReader::TokenType token) {
            const QStringView name = PackageXML::localName(reader.qualifiedName());
            if (token == QXmlStreamReader::StartElement) {
                if (name == u"page") {
                    result.emplace_back();
                    inNotes = false;
                } else if (name == u"notes") {
                    inNotes = true;
                } else if (name == u"p" || name == u"h") {
                    if (++depth == 1) {
                        paragraph.clear();
                    }
                } else if (name == u"line-break" && depth >= 1) {
                    paragraph += u'\n';
                } else if (name == u"tab" && depth >= 1) {
                    paragraph += u'\t';
                } else if (name == u"s" && depth > 0) {
                    paragraph += QString(spaceCount(reader.attributes()), u' ');
                } else if (name == u"image" && !result.empty()) {
                    ++result.back().images;
                }
            } else if (token == QXmlStreamReader::Characters) {
                if (depth >= 1) {
                    paragraph += reader.text();
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (name == u"notes") {
                    inNotes = false;
                } else if (name == u"p" || name == u"h") {
                    depth = std::max(0, depth - 1);
                    if (depth > 0) {
                        return;
                    }
                    const QString line = trimmedWhitespaceAndNewlines(paragraph);
                    if (!line.isEmpty() && !result.empty()) {
                        (inNotes ? result.back().notes : result.back().lines) << line;
                    }
                    paragraph.clear();
                }
            }
        });
    return wellFormed ? result : std::vector<Page>{};
}

}  // namespace lumora::OpenDocumentParser
