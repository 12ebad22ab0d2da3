#include "export/video/mp4_video_writer.h"

#include "export/video/video_error.h"
#include "platform/logging.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <deque>
#include <mutex>
#include <thread>

namespace lumora {

namespace {

constexpr std::int64_t averageBitRate = 6'000'000;
constexpr int keyFrameInterval = 60;
constexpr std::size_t queueCapacity = 4;
// The x264 preset: the fastest, so that encoding takes a small share of the processor the
// frame drawing needs (on a software rasteriser they compete for the same cores); about a
// third of "veryfast"'s cost. Arithmetic coding and the deblocking filter, which it turns
// off, cost little and keep the picture clean at our bit rate, so they stay on.
constexpr const char* encoderPreset = "ultrafast";
constexpr const char* encoderSettings = "cabac=1:deblock=1";

// The encoder libraries' messages, into our log rather than the terminal.
void logFFmpeg(void*, int level, const char* format, va_list arguments) {
    if (level > AV_LOG_WARNING) {
        return;
    }
    char line[1024];
    std::vsnprintf(line, sizeof line, format, arguments);
    LUMORA_LOG(Warning, "Mp4VideoWriter") << QString::fromUtf8(line).trimmed();
}

void routeLibraryMessages() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(logFFmpeg); });
}

[[noreturn]] void fail(const char* step, int status = 0) {
    if (status < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(status, text, sizeof text);
        LUMORA_LOG(Warning, "Mp4VideoWriter") << step << text;
    } else {
        LUMORA_LOG(Warning, "Mp4VideoWriter") << step;
    }
    throw VideoError(VideoError::Kind::writer);
}

// Limited-range BT.709, as the pictures are converted; on the stream and on every picture.
template <typename Target>
void tagBT709(Target& target) {
    target.color_range = AVCOL_RANGE_MPEG;
    target.colorspace = AVCOL_SPC_BT709;
    target.color_primaries = AVCOL_PRI_BT709;
    target.color_trc = AVCOL_TRC_BT709;
}

}  // namespace

struct Mp4VideoWriter::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* picture = nullptr;
    AVPacket* packet = nullptr;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QImage> queue;
    bool closing = false;  // no more frames will come
    bool failed = false;
    bool stopped = false;  // the encoder thread has ended
    int written = 0;
    std::thread encoder;

    ~State() {
        {
            const std::lock_guard lock(mutex);
            closing = true;
            queue.clear();
        }
        changed.notify_all();
        if (encoder.joinable()) {
            encoder.join();
        }
        av_packet_free(&packet);
        av_frame_free(&picture);
        sws_freeContext(scaler);
        avcodec_free_context(&codec);
        if (format) {
            if (!(format->oformat->flags & AVFMT_NOFILE)) {
                avio_closep(&format->pb);
            }
            avformat_free_context(format);
        }
    }

    void drain() {
        while (avcodec_receive_packet(codec, packet) == 0) {
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int status = av_interleaved_write_frame(format, packet);
            av_packet_unref(packet);
            if (status < 0) {
                fail("gravar pacote: ", status);
            }
        }
    }

    void encode(const QImage& image, int index) {
        if (av_frame_make_writable(picture) < 0) {
            fail("quadro ocupado");
        }
        const uint8_t* source[1] = {image.constBits()};
        const int sourceStride[1] = {int(image.bytesPerLine())};
        sws_scale(scaler, source, sourceStride, 0, height, picture->data, picture->linesize);
        picture->pts = index;
        const int status = avcodec_send_frame(codec, picture);
        if (status < 0) {
            fail("codificar quadro: ", status);
        }
        drain();
    }

    void run() {
        int index = 0;
        while (true) {
            QImage image;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return !queue.empty() || closing; });
                if (queue.empty()) {
                    break;
                }
                image = std::move(queue.front());
                queue.pop_front();
            }
            changed.notify_all();
            try {
                encode(image, index++);
            } catch (const VideoError&) {
                const std::lock_guard lock(mutex);
                failed = true;
                queue.clear();
                break;
            }
            const std::lock_guard lock(mutex);
            ++written;
        }
        const std::lock_guard lock(mutex);
        stopped = true;
        changed.notify_all();
    }
};

Mp4VideoWriter::Mp4VideoWriter(const QString& path) : state_(std::make_unique<State>()) {
    routeLibraryMessages();
    State& s = *state_;
    const QByteArray file = path.toUtf8();
    int status = avformat_alloc_output_context2(&s.format, nullptr, "mp4", file.constData());
    if (status < 0 || !s.format) {
        fail("abrir o formato: ", status);
    }
    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (!h264) {
        fail("libx264 ausente");
    }
    s.stream = avformat_new_stream(s.format, nullptr);
    s.codec = avcodec_alloc_context3(h264);
    if (!s.stream || !s.codec) {
        fail("sem memória");
    }
    s.codec->width = width;
    s.codec->height = height;
    s.codec->time_base = AVRational{1, framesPerSecond};
    s.codec->framerate = AVRational{framesPerSecond, 1};
    s.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    s.codec->bit_rate = averageBitRate;
    s.codec->gop_size = keyFrameInterval;
    tagBT709(*s.codec);
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) {
        s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    av_opt_set(s.codec->priv_data, "preset", encoderPreset, 0);
    av_opt_set(s.codec->priv_data, "x264-params", encoderSettings, 0);
    status = avcodec_open2(s.codec, h264, nullptr);
    if (status < 0) {
        fail("abrir o codificador: ", status);
    }
    status = avcodec_parameters_from_context(s.stream->codecpar, s.codec);
    if (status < 0) {
        fail("parâmetros: ", status);
    }
    s.stream->time_base = s.codec->time_base;
    s.stream->avg_frame_rate = s.codec->framerate;
    status = avio_open(&s.format->pb, file.constData(), AVIO_FLAG_WRITE);
    if (status < 0) {
        fail("criar o arquivo: ", status);
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);
    status = avformat_write_header(s.format, &options);
    av_dict_free(&options);
    if (status < 0) {
        fail("cabeçalho: ", status);
    }

    s.picture = av_frame_alloc();
    s.packet = av_packet_alloc();
    if (!s.picture || !s.packet) {
        fail("sem memória");
    }
    s.picture->format = AV_PIX_FMT_YUV420P;
    s.picture->width = width;
    s.picture->height = height;
    tagBT709(*s.picture);
    if (av_frame_get_buffer(s.picture, 0) < 0) {
        fail("sem memória");
    }
    s.scaler = sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P,
                              SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!s.scaler) {
        fail("conversor de cores");
    }
    // Full-range RGB in, BT.709 limited-range YUV out, as the stream is tagged.
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(s.scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    s.encoder = std::thread([&s] { s.run(); });
}

Mp4VideoWriter::~Mp4VideoWriter() = default;

int Mp4VideoWriter::framesWritten() const {
    const std::lock_guard lock(state_->mutex);
    return state_->written;
}

void Mp4VideoWriter::append(const QImage& frame, const CancellationToken& cancellation) {
    QImage image = frame.format() == QImage::Format_RGB32 || frame.format() == QImage::Format_ARGB32
                       ? frame
                       : frame.convertToFormat(QImage::Format_RGB32);
    if (image.size() != QSize(width, height)) {
        throw VideoError(VideoError::Kind::writer);
    }
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    while (s.queue.size() >= queueCapacity && !s.failed) {
        lock.unlock();
        cancellation.check();
        lock.lock();
        s.changed.wait_for(lock, std::chrono::milliseconds(5));
    }
    if (s.failed || s.stopped) {
        throw VideoError(VideoError::Kind::writer);
    }
    s.queue.push_back(std::move(image));
    lock.unlock();
    s.changed.notify_all();
}

void Mp4VideoWriter::finish(const CancellationToken& cancellation) {
    State& s = *state_;
    {
        std::unique_lock lock(s.mutex);
        s.closing = true;
        s.changed.notify_all();
        while (!s.stopped) {
            lock.unlock();
            cancellation.check();
            lock.lock();
            s.changed.wait_for(lock, std::chrono::milliseconds(5));
        }
        if (s.failed) {
            throw VideoError(VideoError::Kind::writer);
        }
    }
    s.encoder.join();
    int status = avcodec_send_frame(s.codec, nullptr);
    if (status < 0) {
        fail("fim da codificação: ", status);
    }
    s.drain();
    status = av_write_trailer(s.format);
    if (status < 0) {
        fail("índice do arquivo: ", status);
    }
    status = avio_closep(&s.format->pb);
    if (status < 0) {
        fail("fechar o arquivo: ", status);
    }
}

}  // namespace lumora
