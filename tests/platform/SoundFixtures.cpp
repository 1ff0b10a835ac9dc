/*
 * Writes short sine tones to disk, as WAV by hand, field by field, and as OGG through the Vorbis
 * encoder, so that tests need no stored sound files. Both writers turn the length into a sample
 * count first, and the WAV header depends on that count, as its sizes come before the samples.
 */
#include "SoundFixtures.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>
#include <vorbis/vorbisenc.h>

namespace {

// Writes the lowest byte first, as WAV requires, whatever the byte order of the machine: 4458 is
// 0x116A and goes out as 6A 11 00 00.
void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

} // namespace

void SoundFixtures::writeWav(const std::filesystem::path& file, int lengthMs, int rate) {
    // Widening to long comes before the multiplication, since 22050 times 100000 milliseconds
    // would already overflow an int. A length of 100 at the default rate gives 2205 samples.
    auto samples = static_cast<std::uint32_t>(static_cast<long>(rate) * lengthMs / 1000);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // Counts all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 12 for LIST
    // and 8 for the data header make 48, plus two bytes a sample. For 2205 samples that is 4458. A
    // change to the chunks must change this sum too.
    put32(out, 36 + 8 + 4 + samples * 2);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, static_cast<std::uint32_t>(rate));
    put32(out, static_cast<std::uint32_t>(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("LIST", 4); // an extra chunk before the data, as editors write them
    put32(out, 4);
    out.write("INFO", 4);
    out.write("data", 4);
    put32(out, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The sine goes through the signed type first, because converting a negative
        // floating-point value straight to an unsigned one is undefined.
        put16(out, static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(3000 * std::sin(static_cast<double>(i) * 0.05))));
    }
}

void SoundFixtures::writeOgg(const std::filesystem::path& file, int lengthMs, int rate) {
    std::ofstream out(file, std::ios::binary);
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 1, rate, 0.1f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The serial number tells apart streams that share a file; with one stream any value will do.
    ogg_stream_init(&os, 7);
    ogg_packet header, comments, codes;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codes);
    ogg_page page;
    // Flushing forces the three header packets out even if their page is not full, so that the
    // audio starts on a fresh page as Vorbis demands.
    while (ogg_stream_flush(&os, &page) != 0) {
        out.write(reinterpret_cast<char*>(page.header), page.header_len);
        out.write(reinterpret_cast<char*>(page.body), page.body_len);
    }
    long total = static_cast<long>(rate) * lengthMs / 1000;
    long done = 0;
    bool eos = false;
    while (!eos) {
        long n = std::min<long>(1024, total - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (long i = 0; i < n; ++i) {
                buffer[0][i] =
                    0.2f * static_cast<float>(std::sin(static_cast<double>(done + i) * 0.05));
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        } else {
            // A count of zero tells the encoder that the input is over. It then marks its last
            // packet, and the page carrying that mark ends the outer loop.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    out.write(reinterpret_cast<char*>(page.header), page.header_len);
                    out.write(reinterpret_cast<char*>(page.body), page.body_len);
                    eos = ogg_page_eos(&page) != 0;
                }
            }
        }
    }
    // Torn down in reverse order of setup: the block and the encoder state refer to the info
    // structure, which therefore goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
}
