#include "picture/picture_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/config.h"
#include "files/data_dir.h"
#include "files/regular_file.h"
#include "picture/artwork_set.h"

namespace picture {

namespace {

static_assert(files::PATH_CAPACITY <= HEADER_BUFFER_SIZE, "the header buffer also holds the path");

constexpr uint32_t ID_FORM = 0x464F524D;
constexpr uint32_t ID_ILBM = 0x494C424D;
constexpr uint32_t ID_BMHD = 0x424D4844;
constexpr uint32_t ID_CMAP = 0x434D4150;
constexpr uint32_t ID_BODY = 0x424F4459;
constexpr uint32_t NO_WORD = 0xFFFFFFFF;  // a word that runs past the end of the file
constexpr uint8_t NO_BYTE = 0xFF;         // a byte past the end of the file
constexpr int BMHD_PLANES_OFFSET = 8;
constexpr int BMHD_COMPRESSION_OFFSET = 10;
constexpr uint8_t COMPRESSION_NONE = 0;  // any other value is read as ByteRun1, as it always was
constexpr int BYTERUN_NO_OP = -128;
constexpr int MESSAGE_CAPACITY = files::SETTING_TEXT_CAPACITY + 64;

// Where the bytes come from: an open file, or memory (tools and the fuzzer).
struct Source {
    int fd;
    const uint8_t* data;
    size_t size;
    size_t offset;
    bool at_end;
    bool overrun;  // a read went past the end: the picture is cut short
    int length;    // valid bytes in the read buffer
    int position;  // next byte to hand out
    uint64_t taken;  // bytes asked for so far, past the end included
};

// The picture reader: the file it reads and its buffers, the last picture
// found (its pixels, colour map, shape and path) and its message.
struct PictureReader {
    Source source;
    uint8_t read_buffer[READ_BUFFER_SIZE];
    uint8_t header_buffer[HEADER_BUFFER_SIZE];
    uint8_t plane_rows[MAX_PLANES][MAX_ROW_BYTES];
    bool body_packed;  // the header's compression byte: ByteRun1 rows, or rows as they are
    uint8_t* picture_buffer;
    uint8_t colour_map[COLOUR_MAP_SIZE];
    PictureShape shape;
    char message[MESSAGE_CAPACITY];
    Allocator allocator = std::malloc;
    char picture_path[files::PATH_CAPACITY];
    int picture_folder = -1;  // the data folder picture_path lies in; -1 for none
};

PictureReader reader;

void start_source(int fd, const uint8_t* data, size_t size) {
    reader.source = Source{fd, data, size, 0, false, false, 0, 0, 0};
}

bool refill() {
    if (reader.source.at_end) return false;
    ssize_t n;
    if (reader.source.fd >= 0) {
        do n = read(reader.source.fd, reader.read_buffer, READ_BUFFER_SIZE);
        while (n < 0 && errno == EINTR);
    } else {
        n = static_cast<ssize_t>(reader.source.size - reader.source.offset);
        if (n > READ_BUFFER_SIZE) n = READ_BUFFER_SIZE;
        std::memcpy(reader.read_buffer, reader.source.data + reader.source.offset, static_cast<size_t>(n));
        reader.source.offset += static_cast<size_t>(n);
    }
    if (n <= 0) {  // a read error ends the file like its end does
        reader.source.at_end = true;
        return false;
    }
    reader.source.length = static_cast<int>(n);
    reader.source.position = 0;
    return true;
}

bool bytes_left() { return reader.source.position < reader.source.length || refill(); }

// -1 after the end of the file.
int next_byte() {
    ++reader.source.taken;
    if (!bytes_left()) {
        reader.source.overrun = true;
        return -1;
    }
    return reader.read_buffer[reader.source.position++];
}

uint8_t read_byte() {
    const int b = next_byte();
    return b < 0 ? NO_BYTE : static_cast<uint8_t>(b);
}

uint32_t read_word() {
    uint32_t word = 0;
    bool short_read = false;
    for (int i = 0; i < 4; ++i) {
        const int b = next_byte();
        short_read |= b < 0;
        word = word << 8 | static_cast<uint8_t>(b);
    }
    return short_read ? NO_WORD : word;
}

void read_bytes(uint8_t* out, size_t count) {
    while (count > 0) {
        if (!bytes_left()) {
            std::memset(out, NO_BYTE, count);
            reader.source.taken += count;
            reader.source.overrun = true;
            return;
        }
        size_t n = static_cast<size_t>(reader.source.length - reader.source.position);
        if (n > count) n = count;
        std::memcpy(out, reader.read_buffer + reader.source.position, n);
        reader.source.position += static_cast<int>(n);
        reader.source.taken += n;
        out += n;
        count -= n;
    }
}

void skip_bytes(uint64_t count) {
    while (count > 0) {
        if (!bytes_left()) {
            reader.source.overrun = true;
            return;
        }
        uint64_t n = static_cast<uint64_t>(reader.source.length - reader.source.position);
        if (n > count) n = count;
        reader.source.position += static_cast<int>(n);
        reader.source.taken += n;
        count -= n;
    }
}

uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// Unpacks one plane row. A group that would cross the end of the row is
// refused rather than spilling into the next plane's row.
bool unpack_plane_row(uint8_t* row, int row_bytes) {
    int produced = 0;
    while (produced < row_bytes) {
        const int n = static_cast<int8_t>(read_byte());
        if (n == BYTERUN_NO_OP) continue;
        const int count = n >= 0 ? n + 1 : 1 - n;
        if (produced + count > row_bytes) return false;
        if (n >= 0) {
            read_bytes(row + produced, static_cast<size_t>(count));
        } else {
            std::memset(row + produced, read_byte(), static_cast<size_t>(count));
        }
        produced += count;
    }
    return true;
}

// An uncompressed plane row is stored in whole 16-bit words; the byte that
// pads an odd row is skipped.
void read_raw_plane_row(uint8_t* row, int row_bytes) {
    read_bytes(row, static_cast<size_t>(row_bytes));
    skip_bytes(static_cast<uint64_t>(row_bytes & 1));
}

// Plane 0 gives bit 0 of the colour index; bit 7 of a byte is its leftmost pixel.
void planes_to_indices(const PictureShape& s, uint8_t* out) {
    for (int c = 0; c < s.row_bytes; ++c) {
        for (int b = 7; b >= 0; --b) {
            int index = 0;
            for (int p = 0; p < s.planes; ++p) index |= ((reader.plane_rows[p][c] >> b) & 1) << p;
            *out++ = static_cast<uint8_t>(index);
        }
    }
}

// Whether a picture of this shape fits the plane rows and the pixel buffer.
bool shape_fits(const PictureShape& s, size_t capacity) {
    return s.planes <= MAX_PLANES && s.row_bytes <= MAX_ROW_BYTES &&
           static_cast<size_t>(s.row_bytes) * 8 * static_cast<size_t>(s.height) <= capacity;
}

bool decode_body(PictureTarget* target) {
    const PictureShape& s = target->shape;
    if (!shape_fits(s, target->capacity)) return false;
    const size_t row_pixels = static_cast<size_t>(s.row_bytes) * 8;
    uint8_t* out = target->pixels;
    for (int r = 0; r < s.height; ++r) {
        for (int p = 0; p < s.planes; ++p) {
            if (!reader.body_packed) {
                read_raw_plane_row(reader.plane_rows[p], s.row_bytes);
            } else if (!unpack_plane_row(reader.plane_rows[p], s.row_bytes)) {
                return false;
            }
        }
        planes_to_indices(s, out);
        out += row_pixels;
    }
    return true;
}

// A picture is accepted only when every chunk is there in full: one cut
// short, or one missing its header or body, is damaged. Only the pad byte
// after the last chunk may be missing.
const char* parse_picture(PictureTarget* target) {
    if (read_word() != ID_FORM) return NOT_IFF_MESSAGE;
    read_word();  // the FORM size is not needed
    if (read_word() != ID_ILBM) return NOT_IFF_MESSAGE;

    target->shape = PictureShape{0, 0, 0, 0};
    bool have_header = false;
    bool have_body = false;
    while (bytes_left()) {
        const uint32_t id = read_word();
        if (id == 0) break;
        const uint32_t length = read_word();
        if (reader.source.overrun) return DAMAGED_MESSAGE;
        const uint64_t chunk_start = reader.source.taken;
        switch (id) {
            case ID_BMHD: {
                if (length > HEADER_BUFFER_SIZE) return DAMAGED_MESSAGE;
                // A short header leaves its missing fields 0, not the path that was here.
                std::memset(reader.header_buffer, 0, sizeof reader.header_buffer);
                read_bytes(reader.header_buffer, length);
                PictureShape& s = target->shape;
                s.width = be16(reader.header_buffer);
                s.height = be16(reader.header_buffer + 2);
                s.planes = reader.header_buffer[BMHD_PLANES_OFFSET];
                s.row_bytes = (s.width + 7) / 8;
                // A header too short to say is read as packed, as before.
                reader.body_packed = length <= BMHD_COMPRESSION_OFFSET ||
                                     reader.header_buffer[BMHD_COMPRESSION_OFFSET] != COMPRESSION_NONE;
                have_header = true;
                break;
            }
            case ID_CMAP:
                if (length > COLOUR_MAP_SIZE) return DAMAGED_MESSAGE;
                read_bytes(target->colour_map, length);
                break;
            case ID_BODY: {
                if (!have_header) return DAMAGED_MESSAGE;
                if (target->shape.height >= 1 && !decode_body(target)) return DAMAGED_MESSAGE;
                // Rows that need more bytes than the chunk holds are damaged;
                // whatever they leave of it is skipped.
                const uint64_t used = reader.source.taken - chunk_start;
                if (used > length) return DAMAGED_MESSAGE;
                skip_bytes(length - used);
                have_body = true;
                break;
            }
            default:
                skip_bytes(length);
                break;
        }
        if (reader.source.overrun) return DAMAGED_MESSAGE;
        if ((length & 1) && bytes_left()) skip_bytes(1);
    }
    if (!have_header || !have_body) return DAMAGED_MESSAGE;
    // The shape handed back must describe pixels that fit, whatever order the chunks came in.
    return shape_fits(target->shape, target->capacity) ? nullptr : DAMAGED_MESSAGE;
}

void clear_target(PictureTarget* target) {
    std::memset(target->pixels, 0, target->capacity);
    std::memset(target->colour_map, 0, COLOUR_MAP_SIZE);
}

const char* read_open_file(int fd, PictureTarget* target) {
    clear_target(target);
    start_source(fd, nullptr, 0);
    const char* result = parse_picture(target);
    close(fd);
    return result;
}

const char* open_failure_message(int failure) {
    return failure == files::OPEN_NOT_REGULAR ? NOT_REGULAR_MESSAGE : CANNOT_OPEN_MESSAGE;
}

}  // namespace

const char* read_picture_file(const char* path, PictureTarget* target) {
    const int fd = files::open_regular_file(path);
    if (fd < 0) return open_failure_message(fd);
    return read_open_file(fd, target);
}

const char* read_picture_bytes(const uint8_t* data, size_t size, PictureTarget* target) {
    clear_target(target);
    start_source(-1, data, size);
    return parse_picture(target);
}

namespace {

// load_picture from data folder `first_folder` on.
const char* load_picture_from(const char* file_name, int first_folder) {
    reader.picture_path[0] = '\0';
    reader.picture_folder = -1;
    if (reader.picture_buffer == nullptr) {
        reader.picture_buffer = static_cast<uint8_t*>(reader.allocator(PICTURE_BUFFER_SIZE));
        if (reader.picture_buffer == nullptr) return NO_PICTURE_MEMORY_MESSAGE;
    }
    for (int n = first_folder; files::candidate_path(file_name, n, reader.picture_path); ++n) {
        const int fd = files::open_regular_file(reader.picture_path);
        reader.picture_folder = n;
        // A saved set that is there but cannot be read is not passed over for
        // the shipped one here: the caller decides what becomes of it.
        if (fd < 0 && n == 0 && fd != files::OPEN_MISSING) return open_failure_message(fd);
        if (fd < 0) continue;
        PictureTarget target{reader.picture_buffer, PICTURE_BUFFER_SIZE, reader.colour_map, reader.shape};
        const char* result = read_open_file(fd, &target);
        reader.shape = target.shape;
        return result;
    }
    reader.picture_path[0] = '\0';
    reader.picture_folder = -1;
    return CANNOT_OPEN_MESSAGE;
}

const char* load_set_from(int set, const char* file_name, int first_folder) {
    if (set < 0 || set >= ARTWORK_SET_COUNT) return NO_SUCH_SET_MESSAGE;
    const char* result = load_picture_from(file_name, first_folder);
    if (result != nullptr) {
        std::snprintf(reader.message, sizeof reader.message, "%s:%s", file_name, result);
        return reader.message;
    }
    ArtworkSet& s = artwork_sets[set];
    if (s.pixels == nullptr) {
        s.pixels = static_cast<uint8_t*>(reader.allocator(ARTWORK_PIXELS));
        if (s.pixels == nullptr) return NO_SET_MEMORY_MESSAGE;
    }
    static_assert(ARTWORK_PIXELS == PICTURE_BUFFER_SIZE && sizeof s.palette == COLOUR_MAP_SIZE);
    std::memcpy(s.pixels, reader.picture_buffer, ARTWORK_PIXELS);
    std::memcpy(s.palette, reader.colour_map, COLOUR_MAP_SIZE);
    return nullptr;
}

}  // namespace

const char* load_picture(const char* file_name) { return load_picture_from(file_name, 0); }

const char* last_picture_path() { return reader.picture_path; }
bool last_picture_in_user_directory() { return reader.picture_folder == 0; }

const uint8_t* picture_pixels() { return reader.picture_buffer; }
const uint8_t* picture_colour_map() { return reader.colour_map; }
PictureShape picture_shape() { return reader.shape; }

const char* load_artwork_set(int set) {
    if (set < 0 || set >= ARTWORK_SET_COUNT) return NO_SUCH_SET_MESSAGE;
    return load_set_from(set, files::artwork_file_name(set), 0);
}

const char* load_shipped_artwork_set(int set) {
    if (set < 0 || set >= ARTWORK_SET_COUNT) return NO_SUCH_SET_MESSAGE;
    return load_set_from(set, files::SHIPPED_ARTWORK_FILE_NAMES[set], 1);
}

void set_picture_allocator(Allocator allocate) { reader.allocator = allocate != nullptr ? allocate : std::malloc; }

void release_picture_memory() {
    std::free(reader.picture_buffer);
    reader.picture_buffer = nullptr;
    for (ArtworkSet& s : artwork_sets) {
        std::free(s.pixels);
        s.pixels = nullptr;
    }
}

}  // namespace picture
