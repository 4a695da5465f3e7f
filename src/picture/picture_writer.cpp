#include "picture/picture_writer.h"

#include <cerrno>
#include <cstring>

#include "files/safe_file.h"

namespace picture {

namespace {

constexpr int MAX_OPEN_CHUNKS = 2;  // the FORM and one chunk inside it
constexpr int MAX_PLANE_ROW = 128;  // longest row a control byte can describe in one group
constexpr int MAX_HEIGHT = 0xFFFF;  // the header holds 16-bit sizes
constexpr int OUTPUT_BUFFER_SIZE = 4096;
constexpr int BMHD_SIZE = 20;
constexpr uint8_t COMPRESSION_BYTERUN1 = 1;

// A failed write removes the temporary file at once; the later writes of the
// same picture then do nothing, and the save reports the failure at its end.
struct Writer {
    files::TempFile file;
    uint32_t byte_count;                       // bytes written so far: the file position
    uint32_t chunk_stack[MAX_OPEN_CHUNKS];     // positions of the open chunks' length fields
    int open_chunks;
    uint8_t pending[OUTPUT_BUFFER_SIZE];       // written out in blocks, not per packed row
    int pending_length;
};

void flush(Writer* w) {
    if (w->pending_length > 0) files::write_temp(&w->file, w->pending, static_cast<size_t>(w->pending_length));
    w->pending_length = 0;
}

void put_bytes(Writer* w, const void* data, int length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    while (length > 0) {
        if (w->pending_length == OUTPUT_BUFFER_SIZE) flush(w);
        int n = OUTPUT_BUFFER_SIZE - w->pending_length;
        if (n > length) n = length;
        std::memcpy(w->pending + w->pending_length, bytes, static_cast<size_t>(n));
        w->pending_length += n;
        w->byte_count += static_cast<uint32_t>(n);
        bytes += n;
        length -= n;
    }
}

void put_u8(Writer* w, uint8_t value) { put_bytes(w, &value, 1); }

void store_u16(uint8_t* out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value >> 8);
    out[1] = static_cast<uint8_t>(value);
}

void store_u32(uint8_t* out, uint32_t value) {
    store_u16(out, value >> 16);
    store_u16(out + 2, value & 0xFFFF);
}

void put_u32(Writer* w, uint32_t value) {
    uint8_t bytes[4];
    store_u32(bytes, value);
    put_bytes(w, bytes, 4);
}

void put_id(Writer* w, const char* id) { put_bytes(w, id, 4); }

void open_chunk(Writer* w) {
    w->chunk_stack[w->open_chunks++] = w->byte_count;
    put_u32(w, 0);
}

// The length counts the data only; the pad byte that keeps the next chunk on
// an even offset belongs to the enclosing chunk.
void close_chunk(Writer* w) {
    const uint32_t field = w->chunk_stack[--w->open_chunks];
    const uint32_t length = w->byte_count - field - 4;
    if (length & 1) put_u8(w, 0);
    flush(w);
    uint8_t bytes[4];
    store_u32(bytes, length);
    files::write_temp_at(&w->file, bytes, 4, field);
}

void put_bitmap_header(Writer* w, int width, int height) {
    uint8_t h[BMHD_SIZE] = {};
    store_u16(h + 0, static_cast<uint32_t>(width));
    store_u16(h + 2, static_cast<uint32_t>(height));
    // x and y origin stay 0
    h[8] = WRITER_PLANES;
    h[9] = 0;  // no mask
    h[10] = COMPRESSION_BYTERUN1;
    // pad, transparent colour, aspect stay 0
    store_u16(h + 16, static_cast<uint32_t>(width));   // page width
    store_u16(h + 18, static_cast<uint32_t>(height));  // page height
    put_id(w, "BMHD");
    open_chunk(w);
    put_bytes(w, h, BMHD_SIZE);
    close_chunk(w);
}

void put_body(Writer* w, int width, int height, const RowCallback& fill_row) {
    uint8_t row_buffer[WRITER_MAX_WIDTH] = {};
    uint8_t plane_row[MAX_PLANE_ROW];
    uint8_t packed[PACKED_ROW_CAPACITY];
    const int row_bytes = (width + 7) / 8;
    put_id(w, "BODY");
    open_chunk(w);
    for (int r = 0; r < height; ++r) {
        fill_row(row_buffer, r);
        for (int p = 0; p < WRITER_PLANES; ++p) {
            for (int k = 0; k < row_bytes; ++k) {
                uint8_t bits = 0;
                for (int i = 0; i < 8; ++i) bits = static_cast<uint8_t>(bits << 1 | ((row_buffer[8 * k + i] >> p) & 1));
                plane_row[k] = bits;
            }
            put_bytes(w, packed, pack_plane_row(plane_row, row_bytes, packed));
        }
    }
    close_chunk(w);
}

// Output helpers for the packer.
int emit_literals(const uint8_t* bytes, int count, uint8_t* out) {
    out[0] = static_cast<uint8_t>(count - 1);
    std::memcpy(out + 1, bytes, static_cast<size_t>(count));
    return count + 1;
}

int emit_run(uint8_t value, int count, uint8_t* out) {
    out[0] = static_cast<uint8_t>(257 - count);
    out[1] = value;
    return 2;
}

}  // namespace

// A pair of equal bytes becomes a run only when nothing is pending and more
// bytes follow; short runs otherwise join the literals, which keeps the
// packed size identical to the game's own pictures.
int pack_plane_row(const uint8_t* row, int length, uint8_t* out) {
    if (length > MAX_PLANE_ROW) length = MAX_PLANE_ROW;
    int written = 0;
    int literal_start = 0;
    int literals = 0;  // L: bytes pending as a literal group
    int i = 0;
    while (i < length) {
        int k = 1;
        while (i + k < length && row[i + k] == row[i]) ++k;
        const bool last = i + k == length;
        if (last) {
            if (k >= 3) {
                if (literals > 0) written += emit_literals(row + literal_start, literals, out + written);
                written += emit_run(row[i], k, out + written);
            } else {
                if (literals == 0) literal_start = i;
                written += emit_literals(row + literal_start, literals + k, out + written);
            }
        } else if (literals == 0) {
            if (k >= 2) {
                written += emit_run(row[i], k, out + written);
            } else {
                literal_start = i;
                literals = 1;
            }
        } else if (k >= 3) {
            written += emit_literals(row + literal_start, literals, out + written);
            written += emit_run(row[i], k, out + written);
            literals = 0;
        } else {
            literals += k;
        }
        i += k;
    }
    return written;
}

namespace {

// Builds the picture in a temporary file; put in place by commit_temp_file,
// or by commit_new_file when no existing file may be replaced.
int write_picture_file(const char* file_name, int width, int height, const RowCallback& fill_row,
                       const uint8_t* palette, bool replace) {
    if (width < 1 || width > WRITER_MAX_WIDTH || height < 0 || height > MAX_HEIGHT) return PICTURE_NOT_WRITTEN;
    static Writer w;
    if (!files::begin_temp_file(&w.file, file_name, PICTURE_FILE_MODE)) return PICTURE_NOT_WRITTEN;
    w.byte_count = 0;
    w.open_chunks = 0;
    w.pending_length = 0;

    put_id(&w, "FORM");
    open_chunk(&w);
    put_id(&w, "ILBM");
    put_bitmap_header(&w, width, height);
    put_id(&w, "CMAP");
    open_chunk(&w);
    put_bytes(&w, palette, PALETTE_SIZE);
    close_chunk(&w);
    put_body(&w, width, height, fill_row);
    close_chunk(&w);

    if (replace) return files::commit_temp_file(&w.file) ? PICTURE_WRITTEN : PICTURE_NOT_WRITTEN;
    if (files::commit_new_file(&w.file)) return PICTURE_WRITTEN;
    return w.file.error == EEXIST ? PICTURE_EXISTS : PICTURE_NOT_WRITTEN;
}

}  // namespace

int write_picture(const char* file_name, int width, int height, RowCallback fill_row, const uint8_t* palette) {
    return write_picture_file(file_name, width, height, fill_row, palette, true);
}

int write_new_picture(const char* file_name, int width, int height, RowCallback fill_row, const uint8_t* palette) {
    return write_picture_file(file_name, width, height, fill_row, palette, false);
}

}  // namespace picture
