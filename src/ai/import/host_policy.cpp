#include "ai/import/host_policy.h"

#include <QHash>
#include <QHostInfo>

#include <memory>

namespace lumora::HostPolicy {

bool isLocalAddress(const QHostAddress& given) {
    bool mapped = false;
    const quint32 ipv4 = given.toIPv4Address(&mapped);
    const QHostAddress address = mapped ? QHostAddress(ipv4) : given;
    if (address.isNull() || address.isLoopback() || address.isLinkLocal() ||
        address.isUniqueLocalUnicast() || address.isSiteLocal()) {
        return true;
    }
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        static const QList<std::pair<QHostAddress, int>> local = {
            {QHostAddress(QStringLiteral("0.0.0.0")), 8},
            {QHostAddress(QStringLiteral("10.0.0.0")), 8},
            {QHostAddress(QStringLiteral("127.0.0.0")), 8},
            {QHostAddress(QStringLiteral("169.254.0.0")), 16},
            {QHostAddress(QStringLiteral("172.16.0.0")), 12},
            {QHostAddress(QStringLiteral("192.168.0.0")), 16},
        };
        for (const auto& [subnet, length] : local) {
            if (address.isInSubnet(subnet, length)) {
                return true;
            }
        }
        return false;
    }
    return address == QHostAddress(QHostAddress::AnyIPv6);
}

bool isLocalName(const QString& host) {
    QString name = host.toLower();
    if (name.endsWith(u'.')) {
        name.chop(1);
    }
    return name.isEmpty() || name == u"localhost" || name.endsWith(QStringLiteral(".localhost")) ||
           name == u"local" || name.endsWith(QStringLiteral(".local"));
}

RequestFilter publicHostsOnly() {
    auto verdicts = std::make_shared<QHash<QString, bool>>();
    return [verdicts](const QUrl& url) {
        const QString host = url.host().toLower();
        if (const auto known = verdicts->constFind(host); known != verdicts->constEnd()) {
            return *known;
        }
        bool admitted = false;
        const QHostAddress literal(host);
        if (!literal.isNull()) {
            admitted = !isLocalAddress(literal);
        } else if (!isLocalName(host)) {
            const QList<QHostAddress> addresses = QHostInfo::fromName(host).addresses();
            admitted = std::any_of(addresses.begin(), addresses.end(),
                                   [](const QHostAddress& a) { return !isLocalAddress(a); });
        }
        verdicts->insert(host, admitted);
        return admitted;
    };
}

}  // namespace lumora::HostPolicy
