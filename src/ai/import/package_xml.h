// What the package-part readers share about XML: names compared by their local part, read
// without namespace processing, and a part with a DTD refused as malformed (package parts
// never carry one, and its internal entities could expand many times over).
#pragma once

#include <QByteArray>
#include <QStringView>
#include <QXmlStreamReader>

namespace lumora::PackageXML {

// The text after the last colon, or the whole name when it has none.
inline QStringView localName(QStringView qualified) {
    const qsizetype colon = qualified.lastIndexOf(u':');
    return colon < 0 ? qualified : qualified.mid(colon + 1);
}

// Reads the bytes to their end, calling `handle` for every token; true when the document
// is well-formed and without a DTD.
template <typename Handler>
bool parse(const QByteArray& bytes, Handler&& handle) {
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference) {
            return false;
        }
        if (token != QXmlStreamReader::Invalid) {
            handle(reader, token);
        }
    }
    return !reader.hasError();
}

}  // namespace lumora::PackageXML
