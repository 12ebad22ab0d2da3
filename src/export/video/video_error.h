// The video export's own failures, in Portuguese.
#pragma once

#include <stdexcept>

namespace lumora {

class VideoError : public std::runtime_error {
  public:
    enum class Kind { writer, emptyDeck };
    explicit VideoError(Kind kind)
        : std::runtime_error(kind == Kind::writer ? "Não foi possível gravar o vídeo."
                                                  : "A apresentação não tem slides para exportar."),
          kind_(kind) {}
    Kind kind() const { return kind_; }
    bool operator==(const VideoError& other) const { return kind_ == other.kind_; }

  private:
    Kind kind_;
};

}  // namespace lumora
