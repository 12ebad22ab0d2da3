#include "ai/import/drawingml_text_parser.h"

#include "ai/import/package_xml.h"
#include "platform/qstring_text.h"

namespace lumora::DrawingMLTextParser {

QString text(const QByteArray& bytes) {
    QStringList lines;
    QString paragraph;
    int depth = 0;
    bool capturing = false;
    const bool wellFormed =
        PackageXML::parse(bytes, [&](QXmlStreamReader& reader, QXmlStreamReader::TokenType token) {
            const QStringView name = PackageXML::localName(reader.qualifiedName());
            if (token == QXmlStreamReader::StartElement) {
                if (name == u"p") {
                    if (++depth == 1) {
                        paragraph.clear();
                    }
                } else if (name == u"t") {
                    capturing = depth > 0;
                } else if (name == u"br" && depth >= 1) {
                    paragraph += u'\n';
                }
            } else if (token == QXmlStreamReader::Characters) {
                if (capturing) {
                    paragraph += reader.text();
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (name == u"t") {
                    capturing = false;
                } else if (name == u"p") {
                    depth = std::max(0, depth - 1);
                    if (depth == 0) {
                        const QString line = trimmedWhitespaceAndNewlines(paragraph);
                        if (!line.isEmpty()) {
                            lines << line;
                        }
                        paragraph.clear();
                    }
                }
            }
        });
    return wellFormed ? lines.join(u'\n') : QString();
}

QStringList slideOrder(const QByteArray& bytes) {
    QStringList ids;
    bool inList = false;
    const bool wellFormed =
        PackageXML::parse(bytes, [&](QXmlStreamReader& reader, QXmlStreamReader::TokenType token) {
            const QStringView name = PackageXML::localName(reader.qualifiedName());
            if (name == u"sldIdLst") {
                inList = token == QXmlStreamReader::StartElement;
                return;
            }
            if (token != QXmlStreamReader::StartElement || name != u"sldId" || !inList) {
                return;
            }
            // The relationship id is the prefixed "id" (r:id), not the numeric one.
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                const QStringView qualified = attribute.qualifiedName();
                if (qualified.contains(u':') && PackageXML::localName(qualified) == u"id") {
                    ids << attribute.value().toString();
                    break;
                }
            }
        });
    return wellFormed ? ids : QStringList();
}

}  // namespace lumora::DrawingMLTextParser
