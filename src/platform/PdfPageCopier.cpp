#include "platform/PdfPageCopier.h"

// The qpdf headers use std::shared_ptr throughout.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstring>
#include <set>
#include <stdexcept>

namespace pdfcopy {

class SourceFile {
public:
    std::shared_ptr<Buffer> data; // the checked copy the pages are read from
    QPDF pdf;
    std::vector<QPDFPageObjectHelper> pages;
};

std::shared_ptr<SourceFile> readFile(const std::string& path, std::size_t maxPages,
                                     std::vector<std::string>& warnings) {
    QPDF check;
    check.setSuppressWarnings(true);
    check.processFile(path.c_str());
    // Written out whole once, so every object is read now: a damaged file fails here, and the
    // pages are later copied from this checked copy rather than from a file that may change.
    QPDFWriter w(check);
    w.setOutputMemory();
    w.setPreserveEncryption(false);
    w.write();
    for (const auto& warning : check.getWarnings())
        warnings.push_back(warning.what());

    auto file = std::make_shared<SourceFile>();
    file->data = w.getBufferSharedPointer();
    file->pdf.setSuppressWarnings(true);
    file->pdf.processMemoryFile(path.c_str(), reinterpret_cast<const char*>(file->data->getBuffer()),
                                file->data->getSize());
    file->pages = QPDFPageDocumentHelper(file->pdf).getAllPages();
    if (file->pages.empty()) throw std::runtime_error("the file has no pages");
    if (file->pages.size() > maxPages) throw std::runtime_error("the file has too many pages");
    return file;
}

namespace {

// Hands the writer's output on in blocks: it writes a few bytes at a time. It never throws into the
// writer: an exception from here would unwind through the writer, whose clean-up finishes this
// pipeline again, and a second throw from a destructor ends the program. The first failure is kept,
// everything after it dropped, and assemble reports it once the writer has returned.
class ForwardingPipeline : public Pipeline {
public:
    explicit ForwardingPipeline(const std::function<bool(const char*, std::size_t)>& to)
        : Pipeline("assembled document", nullptr), to(to) {
        block.reserve(kBlock);
    }
    void write(unsigned char const* data, size_t size) override {
        if (failed) return;
        if (block.size() + size > kBlock) pass();
        if (size >= kBlock) {
            send(reinterpret_cast<const char*>(data), size);
            return;
        }
        block.insert(block.end(), data, data + size);
    }
    void finish() override { pass(); }
    bool hasFailed() const { return failed; }

private:
    static constexpr std::size_t kBlock = std::size_t(1) << 20;
    void pass() {
        if (!block.empty()) send(block.data(), block.size());
        block.clear();
    }
    void send(const char* data, std::size_t size) {
        if (failed) return;
        try {
            failed = !to(data, size);
        } catch (...) {
            failed = true;
        }
    }
    const std::function<bool(const char*, std::size_t)>& to;
    std::vector<char> block;
    bool failed = false;
};

} // namespace

int pageCount(const SourceFile& file) {
    return static_cast<int>(file.pages.size());
}

namespace {

// The stand-ins of the page replaced by their pictures. Only images of a coded picture's size are
// read: a page's other pictures are never looked at.
void replaceStandIns(QPDFPageObjectHelper& page, const std::vector<CodedPicture>& coded) {
    std::set<std::pair<long long, long long>> sizes;
    for (const CodedPicture& c : coded)
        sizes.insert({c.width, c.height});
    for (auto& [name, image] : page.getImages()) {
        QPDFObjectHandle dict = image.getDict();
        QPDFObjectHandle w = dict.getKey("/Width"), h = dict.getKey("/Height");
        if (!w.isInteger() || !h.isInteger() || !sizes.count({w.getIntValue(), h.getIntValue()})) continue;
        if (!dict.getKey("/ColorSpace").isNameAndEquals("/DeviceRGB") || dict.hasKey("/SMask") ||
            dict.hasKey("/Mask"))
            continue;
        std::shared_ptr<Buffer> pixels;
        try {
            pixels = image.getStreamData(qpdf_dl_generalized);
        } catch (const std::exception&) {
            continue;
        }
        const std::size_t mark = sizeof(kStandInMark);
        if (!pixels || pixels->getSize() < mark + 3 ||
            std::memcmp(pixels->getBuffer(), kStandInMark, mark) != 0)
            continue;
        const unsigned char* n = pixels->getBuffer() + mark;
        const std::size_t number = std::size_t(n[0]) << 16 | std::size_t(n[1]) << 8 | n[2];
        if (number >= coded.size()) continue;
        const CodedPicture& c = coded[number];
        if (c.width != w.getIntValue() || c.height != h.getIntValue()) continue;
        image.replaceStreamData(c.data, c.flate ? QPDFObjectHandle::newName("/FlateDecode") : QPDFObjectHandle::newNull(),
                                QPDFObjectHandle::newNull());
    }
}

} // namespace

void assemble(const std::string& ownFile, const std::vector<PageRef>& pages,
              const std::vector<std::pair<std::string, std::string>>& info, std::vector<std::string>& pageErrors,
              const std::function<bool(const char* data, std::size_t size)>& write,
              const std::vector<CodedPicture>& coded, const std::vector<int>& codedPages) {
    QPDF own;
    std::vector<QPDFPageObjectHelper> ownPages;
    if (!ownFile.empty()) {
        own.setSuppressWarnings(true);
        own.processFile(ownFile.c_str());
        ownPages = QPDFPageDocumentHelper(own).getAllPages();
        if (!coded.empty())
            for (const int n : codedPages)
                if (n >= 0 && static_cast<std::size_t>(n) < ownPages.size())
                    replaceStandIns(ownPages[static_cast<std::size_t>(n)], coded);
    }
    QPDF out;
    out.emptyPDF();
    QPDFPageDocumentHelper outPages(out);
    for (const PageRef& ref : pages) {
        try {
            const auto& from = ref.file ? ref.file->pages : ownPages;
            if (ref.index < 0 || static_cast<std::size_t>(ref.index) >= from.size())
                throw std::runtime_error("no such page");
            outPages.addPage(from[static_cast<std::size_t>(ref.index)], false);
        } catch (const std::exception& e) {
            pageErrors.push_back(e.what());
        }
    }
    auto dict = out.makeIndirectObject(QPDFObjectHandle::newDictionary());
    for (const auto& [key, text] : info)
        dict.replaceKey(key, QPDFObjectHandle::newUnicodeString(text));
    out.getTrailer().replaceKey("/Info", dict);

    ForwardingPipeline pipe(write);
    QPDFWriter w(out);
    w.setOutputPipeline(&pipe);
    w.setMinimumPDFVersion("1.4");
    w.write();
    pipe.finish();
    if (pipe.hasFailed()) throw std::runtime_error("the document cannot be written");
}

} // namespace pdfcopy
