#include "ai/import/open_xml_relationships.h"

#include "ai/import/package_xml.h"

namespace lumora::OpenXMLRelationships {

QString resolve(const QString& target, const QString& folder) {
    if (target.startsWith(u'/')) {
        return target.mid(1);
    }
    QStringList pieces = folder.split(u'/', Qt::SkipEmptyParts);
    for (const QString& piece : target.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == u"..") {
            if (!pieces.isEmpty()) {
                pieces.removeLast();
            }
        } else if (piece != u".") {
            pieces << piece;
        }
    }
    return pieces.join(u'/');
}

std::vector<OpenXMLRelationship> parse(const QByteArray& bytes, const QString& folder) {
    std::vector<OpenXMLRelationship> relationships;
    const bool wellFormed =
        PackageXML::parse(bytes, [&](QXmlStreamReader& reader, QXmlStreamReader::TokenType token) {
            if (token != QXmlStreamReader::StartElement ||
                PackageXML::localName(reader.qualifiedName()) != u"Relationship") {
                return;
            }
            const QXmlStreamAttributes attributes = reader.attributes();
            if (!attributes.hasAttribute(QStringLiteral("Id")) ||
                !attributes.hasAttribute(QStringLiteral("Type")) ||
                !attributes.hasAttribute(QStringLiteral("Target"))) {
                return;
            }
            OpenXMLRelationship relationship;
            relationship.id = attributes.value(QStringLiteral("Id")).toString();
            relationship.type = attributes.value(QStringLiteral("Type")).toString();
            relationship.isExternal = attributes.value(QStringLiteral("TargetMode")) == u"External";
            const QString target = attributes.value(QStringLiteral("Target")).toString();
            relationship.target = relationship.isExternal ? target : resolve(target, folder);
            relationships.push_back(std::move(relationship));
        });
    return wellFormed ? relationships : std::vector<OpenXMLRelationship>{};
}

std::vector<OpenXMLRelationship> read(ZipArchive& archive, const QString& part) {
    QStringList pieces = part.split(u'/', Qt::SkipEmptyParts);
    if (pieces.isEmpty()) {
        return {};
    }
    const QString file = pieces.takeLast();
    const QString folder = pieces.join(u'/');
    pieces << QStringLiteral("_rels") << file + QStringLiteral(".rels");
    const std::optional<QByteArray> bytes = archive.part(pieces.join(u'/'));
    return bytes ? parse(*bytes, folder) : std::vector<OpenXMLRelationship>{};
}

}  // namespace lumora::OpenXMLRelationships
