#include "engine/renderer_media_resolution.h"

#include "engine/native_media_source_resolver.h"
#include "render/media/image_lookup.h"

namespace lumora::NativeMediaSourceResolver {

void installInRenderer() {
    NativeMediaImages::installSourceResolver(
        [](const QString& path,
           const std::optional<QUrl>& directory) -> std::variant<NativeMediaSource, QString> {
            NativeMediaResolution resolution = resolve(path, directory);
            if (const auto* error = std::get_if<NativeMediaSourceError>(&resolution)) {
                return error->errorDescription();
            }
            return std::get<NativeMediaSource>(std::move(resolution));
        });
}

}  // namespace lumora::NativeMediaSourceResolver
