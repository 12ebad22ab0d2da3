// The one gate between a draft the service composed and a deck document. The draft is
// checked against fixed composition limits, built in the deck model with every generated
// text escaped so it cannot become dialect syntax, written by the deck writer and parsed
// once more before the text is handed on. Each slide's notes end with its sources. Stateless;
// runs on the caller's thread and touches the file system only through the visual store.
#pragma once

#include "ai/records/ai_draft.h"
#include "ai/records/ai_generation_request.h"
#include "ai/records/ai_source.h"

#include <QString>

#include <optional>
#include <vector>

namespace lumora::AIDraftConverter {

// The deck Markdown of a draft, or AIError at the first check that fails (no partial text):
// "A resposta do serviço não corresponde ao formato desta versão do Lumora." for the draft
// as a whole (schema 1, a title line of 240, as many slides as the brief asks, at most
// three visuals with distinct ids on existing slides); "O slide N contém conteúdo ou
// referências incompatíveis." for a slide's title, layout, block count (3), notes (3,000)
// or cited excerpts; "O slide N ultrapassa os limites de composição." for a block past its
// limits; "A apresentação não passou pela validação de abertura." when the text does not
// read back as the draft's slides. `researched` are the web sources the job added (those
// sharing an id with a request source are ignored); `visualDirectory` receives image files
// of generated visuals. The request's check and the visual store's errors pass unchanged.
QString markdown(const AIDraft& draft, const AIGenerationRequest& request,
                 const std::vector<AISource>& researched,
                 const std::optional<QString>& visualDirectory);

// One line of generated text made literal for the dialect: "![", "[." and a comment's
// "<!--" (as "<\!-\-") are disarmed anywhere; after the indent of spaces, a leading "#",
// ">", backtick, "~~~", "$$" (a formula), "@" (a directive), "^" (a speaker note), "[^name]:"
// (a footnote definition), a "-", "+" or "*" that would open a list or a rule, or the "."
// after leading digits gets a backslash.
// Only the start of the text is examined for those, so a text with line breaks must be
// escaped line by line.
QString escaped(const QString& line);

}  // namespace lumora::AIDraftConverter
