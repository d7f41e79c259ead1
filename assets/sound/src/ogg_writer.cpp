/*
 * Encodes a buffer of samples as an Ogg Vorbis file. WriteOgg opens a temporary file, has Encoder
 * write the stream headers, feeds it the audio in chunks and then an empty chunk that ends the
 * stream, and renames the result into place only if all of that worked. Errors travel as strings,
 * empty meaning success, and the first one stops the encoding. An Encoder serves one stream: Start
 * must succeed before Feed is called.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace assets::sound {
namespace {

// Bounds how much audio the encoder has to buffer per call; the last chunk may be shorter.
constexpr int kChunkFrames = 4096;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A short write, as on a full disk, counts as failure.
bool WritePage(std::FILE* file, const ogg_page& page) {
  return std::fwrite(page.header, 1, size_t(page.header_len), file) == size_t(page.header_len) &&
         std::fwrite(page.body, 1, size_t(page.body_len), file) == size_t(page.body_len);
}

// The libvorbis encoder state, released in the right order whatever happens.
class Encoder {
 public:
  // These two are set up at once, so the destructor can clear them even if Start fails or is never
  // called. The rest is guarded by the two ready flags.
  Encoder() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  // Runs opposite to the setup: the block goes before the dsp state it belongs to, and info_ last
  // because the dsp state points to it.
  ~Encoder() {
    if (stream_ready_) ogg_stream_clear(&stream_);
    if (analysis_ready_) {
      vorbis_block_clear(&block_);
      vorbis_dsp_clear(&dsp_);
    }
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  std::string Start(int channels, float quality, int serial, std::FILE* file) {
    if (vorbis_encode_init_vbr(&info_, channels, kSampleRate, quality) != 0) return "vorbis setup failed";
    vorbis_comment_add_tag(&comment_, "ENCODER", "zandrimo-sound");
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    analysis_ready_ = true;
    ogg_stream_init(&stream_, serial);
    stream_ready_ = true;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &header);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    ogg_page page;
    // Flushing forces the three headers out even if their last page is not full, because Vorbis
    // audio has to begin on a fresh page.
    while (ogg_stream_flush(&stream_, &page) != 0) {
      if (!WritePage(file, page)) return "write failed";
    }
    return {};
  }

  // Hands `frames` frames to the encoder (0 marks the end) and writes finished pages.
  std::string Feed(const Buffer& audio, size_t first, size_t frames, std::FILE* file) {
    if (frames > 0) {
      // The library lends one array per channel, to be filled before the count is reported below.
      float** channels = vorbis_analysis_buffer(&dsp_, int(frames));
      for (int c = 0; c < audio.channels(); ++c)
        std::copy_n(audio.data(c) + first, frames, channels[c]);
    }
    vorbis_analysis_wrote(&dsp_, int(frames));
    ogg_packet packet;
    ogg_page page;
    // A chunk may complete several blocks or none, so all that is ready is drained here; the
    // remainder waits inside the encoder for the next call.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page) != 0) {
          if (!WritePage(file, page)) return "write failed";
        }
      }
    }
    // At the end the last page is rarely full, and pageout would keep holding it back.
    if (frames == 0) {
      while (ogg_stream_flush(&stream_, &page) != 0) {
        if (!WritePage(file, page)) return "write failed";
      }
    }
    return {};
  }

 private:
  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
  bool analysis_ready_ = false;
  bool stream_ready_ = false;
};

}  // namespace

// Writes beside the target under an added ".part", so a failed run leaves an existing file at path
// untouched.
std::string WriteOgg(const std::filesystem::path& path, const Buffer& audio, float quality) {
  std::filesystem::path temporary = path;
  temporary += ".part";
  std::string error;
  {
    File file(std::fopen(temporary.c_str(), "wb"));
    if (!file) return "cannot create " + temporary.string();
    Encoder encoder;
    // Derived from the file name, so it does not depend on the run's timing or thread order. The
    // mask keeps it non-negative as an int.
    const int serial = int(std::hash<std::string>{}(path.filename().string()) & 0x7fffffff);
    error = encoder.Start(audio.channels(), quality, serial, file.get());
    for (size_t first = 0; error.empty() && first < audio.frames(); first += kChunkFrames)
      error = encoder.Feed(audio, first, std::min<size_t>(kChunkFrames, audio.frames() - first), file.get());
    if (error.empty()) error = encoder.Feed(audio, 0, 0, file.get());
    // Flushed explicitly because FileCloser discards the result of fclose, and a late write error
    // would otherwise go unnoticed.
    if (error.empty() && std::fflush(file.get()) != 0) error = "write failed";
  }
  // The block above has closed the file by now, so the rename acts on a complete one.
  std::error_code ec;
  if (error.empty()) {
    std::filesystem::rename(temporary, path, ec);
    if (ec) error = "cannot rename into " + path.string() + ": " + ec.message();
  }
  // Reusing ec is harmless: the rename's message is already in error, and a failed cleanup is
  // ignored in favour of the first problem.
  if (!error.empty()) std::filesystem::remove(temporary, ec);
  return error.empty() ? std::string{} : path.string() + ": " + error;
}

}  // namespace assets::sound
