/*
 * Lays out BMP and icon files byte by byte in memory and writes each to disk in one go; only PNG
 * goes straight through Qt. The writers append headers, palette and rows in file order and never
 * go back to patch a field, so sizes and offsets are worked out beforehand. The finished byte
 * count is compared with those sizes before saving, so a slip in the layout throws while the
 * target file is still untouched. Bad input, a miscount and a failed write are all reported as
 * std::runtime_error.
 */
#include "image_files.h"

#include "palette16.h"

#include <QFile>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace draw_assets {

namespace {

constexpr std::int32_t kPixelsPerMetre96Dpi = 3780;

// Splits wider values by shifts, low byte first, so the file comes out little-endian whatever the
// byte order of the machine.
class ByteSink {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v)
    {
        u8(std::uint8_t(v & 0xFF));
        u8(std::uint8_t(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(std::uint16_t(v & 0xFFFF));
        u16(std::uint16_t(v >> 16));
    }
    void i32(std::int32_t v) { u32(std::uint32_t(v)); }
    // Pads with zeros up to `start` plus a multiple of four: rows are padded
    // relative to their own start, not to the file.
    void padRowFrom(std::size_t start)
    {
        // A 153-pixel row at 4 bits takes 77 bytes and gets three zeros. The 4-bit BMP's pixels
        // begin at offset 118, not a multiple of four, so padding by file position would go wrong.
        while ((bytes_.size() - start) % 4 != 0)
            u8(0);
    }
    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

void save(const ByteSink& sink, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    const auto& b = sink.bytes();
    // A short write counts as a failure too, not only an error return.
    if (f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size())) != qint64(b.size()))
        throw std::runtime_error("cannot write " + path.toStdString());
}

std::uint32_t rowBytes(int width, int bitsPerPixel)
{
    // Rounds the bits up to whole 32-bit words: 153 pixels at 4 bits are 612 bits, so 20 words or
    // 80 bytes. This must agree with padRowFrom, or the writers' size check throws.
    return std::uint32_t((width * bitsPerPixel + 31) / 32 * 4);
}

void infoHeader(ByteSink& s, int width, int heightField, int bits, std::uint32_t imageSize,
                std::uint32_t coloursUsed)
{
    s.u32(40);
    s.i32(width);
    // A positive height means the rows are stored bottom-up, which is why the pixel loops start at
    // the last row.
    s.i32(heightField);
    s.u16(1);
    s.u16(std::uint16_t(bits));
    s.u32(0);  // BI_RGB
    s.u32(imageSize);
    s.i32(kPixelsPerMetre96Dpi);
    s.i32(kPixelsPerMetre96Dpi);
    s.u32(coloursUsed);
    s.u32(coloursUsed);
}

void palette(ByteSink& s)
{
    for (QRgb c : kPalette16) {
        // A palette entry is stored blue first, with a reserved zero byte at the end.
        s.u8(std::uint8_t(qBlue(c)));
        s.u8(std::uint8_t(qGreen(c)));
        s.u8(std::uint8_t(qRed(c)));
        s.u8(0);
    }
}

// Rows bottom-up, two pixels a byte, high nibble first.
void pixels4(ByteSink& s, const QImage& indexed)
{
    for (int y = indexed.height() - 1; y >= 0; --y) {
        const std::size_t start = s.size();
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); x += 2) {
            const int hi = line[x] & 0x0F;
            // An odd width leaves the last low nibble without a pixel; it is filled with 0.
            const int lo = x + 1 < indexed.width() ? (line[x + 1] & 0x0F) : 0;
            s.u8(std::uint8_t(hi << 4 | lo));
        }
        s.padRowFrom(start);
    }
}

void checkIndexed16(const QImage& indexed)
{
    // Has to run before pixels4, which keeps only the low four bits and would silently turn index
    // 16 into 0.
    if (indexed.format() != QImage::Format_Indexed8)
        throw std::runtime_error("4-bit writer needs an Indexed8 image");
    for (int y = 0; y < indexed.height(); ++y)
        for (int x = 0; x < indexed.width(); ++x)
            if (indexed.constScanLine(y)[x] > 15)
                throw std::runtime_error("4-bit writer got a colour index above 15");
}

}  // namespace

void writeBmp24(const QImage& image, const QString& path)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB888);
    const std::uint32_t stride = rowBytes(img.width(), 24);
    const std::uint32_t imageSize = stride * std::uint32_t(img.height());
    ByteSink s;
    s.u8('B');
    s.u8('M');
    s.u32(14 + 40 + imageSize);
    s.u32(0);
    s.u32(14 + 40);
    infoHeader(s, img.width(), img.height(), 24, imageSize, 0);
    for (int y = img.height() - 1; y >= 0; --y) {
        const std::size_t start = s.size();
        const uchar* line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            // Format_RGB888 keeps red first in memory, the file wants blue first.
            s.u8(line[3 * x + 2]);
            s.u8(line[3 * x + 1]);
            s.u8(line[3 * x + 0]);
        }
        s.padRowFrom(start);
    }
    if (s.size() != 14 + 40 + imageSize)
        throw std::runtime_error("BMP writer miscounted its own layout");
    save(s, path);
}

void writeBmp4(const QImage& indexed, const QString& path)
{
    checkIndexed16(indexed);
    const std::uint32_t imageSize = rowBytes(indexed.width(), 4) * std::uint32_t(indexed.height());
    // File header, info header and sixteen 4-byte palette entries: the pixels start at byte 118.
    const std::uint32_t offset = 14 + 40 + 16 * 4;
    ByteSink s;
    s.u8('B');
    s.u8('M');
    s.u32(offset + imageSize);
    s.u32(0);
    s.u32(offset);
    infoHeader(s, indexed.width(), indexed.height(), 4, imageSize, 16);
    palette(s);
    pixels4(s, indexed);
    if (s.size() != offset + imageSize)
        throw std::runtime_error("BMP writer miscounted its own layout");
    save(s, path);
}

void writeIco4(const QImage& indexed, const QImage& transparentMask, const QString& path)
{
    checkIndexed16(indexed);
    if (indexed.width() != 32 || indexed.height() != 32 || transparentMask.size() != indexed.size())
        throw std::runtime_error("icon writer expects a 32 x 32 image and mask");
    // Any image format will do as a mask; a pixel that is not black marks a transparent spot.
    const QImage mask = transparentMask.convertToFormat(QImage::Format_Grayscale8);
    // 16 bytes a row make 512 for the colours, 4 bytes a row make 128 for the mask; with header
    // and palette the resource is 744 bytes.
    const std::uint32_t xorSize = rowBytes(32, 4) * 32;
    const std::uint32_t andSize = rowBytes(32, 1) * 32;
    const std::uint32_t resSize = 40 + 16 * 4 + xorSize + andSize;

    ByteSink s;
    s.u16(0);  // reserved
    s.u16(1);  // icon
    s.u16(1);  // one image
    s.u8(32);
    s.u8(32);
    s.u8(16);  // colours
    s.u8(0);
    s.u16(1);  // planes
    s.u16(4);  // bits per pixel
    s.u32(resSize);
    // The image data follows the 6-byte file header and the single 16-byte directory entry.
    s.u32(6 + 16);
    // The height counts colour data and mask together.
    infoHeader(s, 32, 64, 4, xorSize + andSize, 16);
    palette(s);
    pixels4(s, indexed);
    // AND mask: a set bit lets the desktop show through.
    for (int y = 31; y >= 0; --y) {
        // 32 pixels fill exactly four bytes, so these rows need no padding.
        for (int byte = 0; byte < 4; ++byte) {
            std::uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (qGray(mask.pixel(byte * 8 + bit, y)) != 0)
                    bits |= std::uint8_t(0x80 >> bit);
            // The leftmost of the eight pixels sits in the highest bit.
            s.u8(bits);
        }
    }
    if (s.size() != 6 + 16 + resSize)
        throw std::runtime_error("icon writer miscounted its own layout");
    save(s, path);
}

void writePng(const QImage& image, const QString& path)
{
    // QImage::save only returns false on failure, so it is turned into an exception here.
    if (!image.save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace draw_assets
