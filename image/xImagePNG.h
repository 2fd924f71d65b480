#pragma once

#include "image/xImage.h"

// PNG files through libpng. The codec-option slot says whether a picture was (and is to be) interlaced.
class CxImagePNG : public CxImage
{
public:
    CxImagePNG() : CxImage(ImageFormatPng) {}

    bool Decode(CxFile *file);
    bool Encode(CxFile *file);

    // Whether the bytes are a whole, plain PNG file: the signature, an IHDR of at most 8 bits per sample,
    // at least one IDAT, and IEND as the last bytes, every chunk with its CRC right, and no chunk but
    // IHDR, PLTE, tRNS, IDAT, IEND, bKGD, pHYs, tEXt, zTXt, iTXt and tIME. Such a file shows the same in
    // any viewer as the pixels this decoder reads from it: it has no gamma, colour profile, orientation or
    // animation that a viewer would apply and the decoder passes over. width and height receive the
    // picture's size (when not null). The pixel data itself is not inflated here.
    static bool IsPlainFile(const uint8_t *bytes, size_t size, uint32_t *width = nullptr, uint32_t *height = nullptr);
    // Reads the file through as Decode does, every row of every pass and the end, without keeping the
    // pixels: true exactly when Decode would take it, at a fraction of the memory. width and height receive
    // the picture's size (when not null).
    static bool ReadsThrough(CxFile *file, uint32_t *width = nullptr, uint32_t *height = nullptr);

private:
    // Palette entries a PLTE chunk holds: the important-colour count, or the whole palette.
    uint32_t WrittenPaletteCount() const;
    // True for a colour palette picture that a palette PNG cannot carry: one with an alpha plane, or
    // with pixels whose index lies past the entries written.
    bool NeedsTrueColour() const;
    // The tRNS chunk of a file of at most 8 bits per sample, as a transparent index or colour or as
    // palette alpha.
    void SetTransparency(const struct CorvPngHeader &header);
    // Reads every pass into the pixel rows and the alpha plane; libraryError is where the glue leaves
    // the library's message.
    bool ReadRows(struct CorvPngReader *reader, const struct CorvPngHeader &header, int channels,
                  const char *libraryError);
};
