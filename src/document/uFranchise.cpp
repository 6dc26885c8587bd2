// uFranchise: Franchise, the return document, and ReturnFileHeader, the header of its file.

#include "uFranchise.h"

#include "AtomicFile.h"
#include "ByteStream.h"
#include "Endian.h"
#include "Error.h"
#include "InputFile.h"
#include "ShortText.h"
#include "uDataMod.h"

#include <cstring>

namespace qv {

namespace {

// Bytes 0 to 11 hold the signature: a length byte, then its 11 characters.
constexpr size_t kVersionOffset = 12;
// The publisher's text starts after the 4-byte version at 12 to 15; its length byte plus 21
// characters end at 37, leaving 38 to 43 reserved.
constexpr size_t kPublisherOffset = 16;
constexpr size_t kPublisherCapacity = 21;

// Delphi-style Trim: blanks and control characters off both ends.
std::string_view Trimmed(std::string_view s) {
    // Bytes are compared unsigned, so characters at 0x80 and above are kept, not stripped.
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

bool ReturnFileHeader::HasSignature() const {
    // Bytes[0] is the text's length byte; it must be 11 before the 11 characters are compared.
    return Bytes[0] == kSignature.size() && std::memcmp(&Bytes[1], kSignature.data(), kSignature.size()) == 0;
}

int32_t ReturnFileHeader::FormatVersion() const {
    // The version is stored little-endian and read back as signed.
    return static_cast<int32_t>(LoadLE32(&Bytes[kVersionOffset]));
}

std::string ReturnFileHeader::PublisherAddress() const {
    return ReadShortText(&Bytes[kPublisherOffset], kPublisherCapacity);
}

void ReturnFileHeader::Reset() {
    WriteShortText(&Bytes[0], kSignature.size(), kSignature);
    StoreLE32(&Bytes[kVersionOffset], static_cast<uint32_t>(kCurrentVersion));
    WriteShortText(&Bytes[kPublisherOffset], kPublisherCapacity, kPublisherAddress);
}

Franchise::Franchise(int year, Services& services) : services_(services) {
    ReturnRecord& r = Record;
    r.Set(fld::F200FBeginMonth, "January");
    r.Set(fld::F200FEndMonth, "December");
    r.Set(fld::SchedBFiscalYear, year);
    std::string yearText = std::to_string(year);
    // Only the last two digits of the year are kept: 2010 gives "10"; a year of fewer than four
    // digits gives the empty text.
    r.Set(fld::TaxYear, yearText.size() >= 4 ? yearText.substr(2, 2) : std::string());
    r.Set(fld::IncOklahoma, true);
    r.Set(fld::IncOther, false);
    r.Set(fld::F200Option1, true);
    r.Set(fld::F200Option2, false);
    r.Set(fld::EstimatedReturn, false);
    r.Set(fld::AddressChange, false);
    r.Set(fld::F200FElect, true);
    r.Set(fld::InterestMonths, 0);
    r.Set(fld::MMLine1, Money());
    WholeDollars = false;
    ReturnFileName.clear();
    ResetHeader();
}

ReturnFileHeader ReadReturnFileHeader(ByteReader& in) {
    // A file of exactly 44 bytes is refused too, having no room for the record length that
    // follows.
    if (in.Size() <= ReturnFileHeader::kSize)
        throw Error(std::string(msg::CouldNotReadFile));
    ReturnFileHeader header;
    in.Read(header.Bytes.data(), header.Bytes.size());
    return header;
}

size_t ReadRecordLength(ByteReader& in, size_t capacity) {
    uint8_t bytes[4];
    in.Read(bytes, sizeof bytes);
    // The stored 32 bits are read as signed and then widened, so 0xFFFFFFFF becomes -1 and is
    // refused rather than taken as a huge size.
    const int64_t length = static_cast<int32_t>(LoadLE32(bytes));
    if (length >= static_cast<int64_t>(in.Size()) || length < 0 || static_cast<uint64_t>(length) > capacity)
        throw Error(std::string(msg::CouldNotReadFile));
    return static_cast<size_t>(length);
}

namespace {

// Header, record length, record and the five table streams, as every return file holds them.
void WriteReturnStreams(const std::string& path, AtomicFileWriter::Mode mode, const ReturnFileHeader& header,
                        const ReturnRecord& record, const std::array<const ScheduleTable*, 5>& tables) {
    AtomicFileWriter file(path, mode);
    ByteWriter out(file.File(), file.Target());
    out.Write(header.Bytes.data(), header.Bytes.size());
    uint8_t length[4];
    // The full record size is always written, which ReadRecordLength accepts since it equals the
    // capacity passed on load.
    StoreLE32(length, static_cast<uint32_t>(ReturnRecord::kSize));
    out.Write(length, 4);
    out.Write(record.Bytes.data(), record.Bytes.size());
    // The tables go out in the order of FileTables(), the same order LoadAfterHeader reads them
    // back.
    for (const ScheduleTable* table : tables)
        Tdm::SaveTableStream(*table, out);
    out.Flush();
    // Commit is reached only after every write and the flush have succeeded.
    file.Commit();
}

} // namespace

void Franchise::SaveToFile(const std::string& path, AtomicFileWriter::Mode mode) {
    // The name changes before the write, so it holds the path even if the save then throws.
    ReturnFileName = path;
    // Only a header this program can read back is written.
    if (FileHeader.FormatVersion() != ReturnFileHeader::kCurrentVersion || !FileHeader.HasSignature())
        ResetHeader();
    const std::array<ScheduleTable*, 5> tables = dm().FileTables();
    WriteReturnStreams(path, mode, FileHeader, Record,
                       {tables[0], tables[1], tables[2], tables[3], tables[4]});
}

ReturnSnapshot Franchise::Snapshot() const {
    ReturnSnapshot copy{FileHeader, Record, {}};
    // Only the copy's header is reset; the document's own FileHeader stays as it was.
    if (copy.Header.FormatVersion() != ReturnFileHeader::kCurrentVersion || !copy.Header.HasSignature())
        copy.Header.Reset();
    copy.Tables.reserve(5);
    for (const ScheduleTable* table : dm().FileTables()) {
        copy.Tables.push_back(*table);
        // The copy stands alone: nothing that watches the open return's tables hears of it.
        copy.Tables.back().Detach();
    }
    return copy;
}

void ReturnSnapshot::SaveToFile(const std::string& path) const {
    // A snapshot built other than by Snapshot() may hold a different number of tables.
    if (Tables.size() != 5)
        throw Error("Invalid property value");
    WriteReturnStreams(path, AtomicFileWriter::Mode::Replace, Header, Record,
                       {&Tables[0], &Tables[1], &Tables[2], &Tables[3], &Tables[4]});
}

void Franchise::LoadFromFile(const std::string& path) {
    // Set before opening, so a missing file leaves the return named by its path.
    ReturnFileName = path;
    std::optional<InputFile> input = OpenInputFileOrReport(path, Env().notices);
    if (!input)
        return;
    ByteReader in(input->File.get(), input->Size);
    LoadAfterHeader(ReadReturnFileHeader(in), in);
}

void Franchise::LoadAfterHeader(const ReturnFileHeader& header, ByteReader& in) {
    // The header is kept also when it is refused.
    FileHeader = header;
    if (!FileHeader.HasSignature() || FileHeader.FormatVersion() != ReturnFileHeader::kCurrentVersion)
        throw Error(std::string(msg::UnrecognizedFileType));
    // Exactly the stored length is read; a length shorter than kSize leaves the rest of Record as
    // it was.
    in.Read(Record.Bytes.data(), ReadRecordLength(in, ReturnRecord::kSize));
    for (ScheduleTable* table : dm().FileTables())
        Tdm::LoadTableStream(*table, in);
    // A tax year that is blank after trimming blanks and control characters becomes "10".
    if (Trimmed(Record.Get(fld::TaxYear)).empty())
        Record.Set(fld::TaxYear, "10");
}

} // namespace qv
