// The pages of an ODP presentation's content part: paragraphs and headings inside each
// draw:page, the paragraphs of its presentation:notes, and how many images it holds.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace lumora::OpenDocumentParser {

struct Page {
    QStringList lines;
    QStringList notes;
    int images = 0;

    bool operator==(const Page&) const = default;
};

// The pages in document order; none when the XML is malformed. text:s gives the spaces of
// its text:c (1 to 64), text:tab a tab, text:line-break a line feed.
std::vector<Page> pages(const QByteArray& bytes);

}  // namespace lumora::OpenDocumentParser
