// Tidies the one-page PDF Qt writes for a diagram. The qpdf calls live alone in this file,
// which is compiled as C++17: qpdf 11's JSON.hh keeps a std::vector of its own class while that
// class is still incomplete, which clang in C++20 mode (constexpr vector destructor) rejects.
// Keep this header free of C++20 and of the diagram types.
#pragma once

#include <QByteArray>

#include <optional>

namespace coralith {

// `written` with every page given the exact box `width` × `height` points (Qt writes whole
// points) and without the information dictionary and metadata stream (Qt writes empty title
// and creator entries); the same input gives the same bytes. None when qpdf cannot read it.
std::optional<QByteArray> exactPdfPage(const QByteArray& written, double width, double height);

}  // namespace coralith
