#pragma once
// The libqpdf side of the PDF document: reading files whose pages are copied in, and assembling
// the finished file from pages of several documents. Plain standard types only: the one source
// file that includes libqpdf's headers is built as C++17 (they do not compile as C++20 with clang 14).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pdfcopy {

// A PDF file read whole and checked; its pages can be copied into a document.
class SourceFile;

// Reads the file at path (native encoding). Throws std::runtime_error with the reader's message
// when it cannot be read, has no pages or more than maxPages; the reader's warnings about a file
// it could repair are added to warnings.
std::shared_ptr<SourceFile> readFile(const std::string& path, std::size_t maxPages,
                                     std::vector<std::string>& warnings);
int pageCount(const SourceFile& file);

struct PageRef {
    const SourceFile* file = nullptr; // null: a page of the document's own file
    int index = 0;
};

// A picture of an own page coded apart from the writer (see Dynapdf::CodePicture). The writer
// placed a stand-in of its size in its place, RGB, whose first pixels are kStandInMark and then
// the picture's number in coded, high byte first.
struct CodedPicture {
    int width = 0, height = 0;
    std::string data; // its RGB bytes, Flate-coded when flate is set
    bool flate = true;
};
constexpr unsigned char kStandInMark[6] = {'K', 'S', 'T', 'P', 'I', 'C'};

// Writes the finished document a block at a time through write, which returns false to stop (the
// output failed): the pages in order, the own pages from ownFile, and the document information as
// (key such as "/Title", UTF-8 text). The document is never held whole: a book of thousands of pages
// costs what its pages' objects do. Pages that cannot be copied are left out with a message each
// in pageErrors. The stand-ins on the own pages of numbers codedPages get their pictures from coded.
// Throws std::runtime_error when no document can be made, or, once the library is done, when write
// stopped: what came after its first false was dropped.
void assemble(const std::string& ownFile, const std::vector<PageRef>& pages,
              const std::vector<std::pair<std::string, std::string>>& info, std::vector<std::string>& pageErrors,
              const std::function<bool(const char* data, std::size_t size)>& write,
              const std::vector<CodedPicture>& coded = {}, const std::vector<int>& codedPages = {});

} // namespace pdfcopy
