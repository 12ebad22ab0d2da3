#include "coralith/render/pdf_exact_page.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <vector>

namespace coralith {

std::optional<QByteArray> exactPdfPage(const QByteArray& written, double width, double height) {
    try {
        QPDF pdf;
        pdf.processMemoryFile("diagram.pdf", written.constData(),
                              static_cast<std::size_t>(written.size()));
        pdf.getTrailer().removeKey("/Info");
        pdf.getRoot().removeKey("/Metadata");
        for (QPDFPageObjectHelper& helper : QPDFPageDocumentHelper(pdf).getAllPages()) {
            QPDFObjectHandle pageObject = helper.getObjectHandle();
            pageObject.replaceKey(
                "/MediaBox",
                QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                    QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
                    QPDFObjectHandle::newReal(width, 4), QPDFObjectHandle::newReal(height, 4)}));
            for (const char* box : {"/CropBox", "/BleedBox", "/TrimBox", "/ArtBox"}) {
                pageObject.removeKey(box);
            }
        }
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.setStaticID(true);  // the same diagram gives the same bytes
        writer.write();
        const auto buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                          static_cast<qsizetype>(buffer->getSize()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace coralith
