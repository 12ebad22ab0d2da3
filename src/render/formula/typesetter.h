// The TeX math typesetter: MathJax turning a formula into SVG, running in a JavaScript
// engine on a thread of its own. The engine starts once per process, on first use, and
// serves every caller in turn; a caller never waits longer than a few seconds for it.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace lumora {

class FormulaTypesetter {
  public:
    // One typeset formula: the SVG document and its extent in ex of the math font, with the
    // depth below the baseline (the height includes it).
    struct Svg {
        QByteArray document;
        double widthEx = 0;
        double heightEx = 0;
        double depthEx = 0;
        bool operator==(const Svg&) const = default;
    };

    struct Outcome {
        enum class Failure { none, rejected, unavailable, timedOut };
        std::optional<Svg> svg;
        Failure failure = Failure::none;
        QString message;  // why there is no SVG: the TeX error, or why the engine failed
    };

    // The ex of the math font, in em.
    static constexpr double exPerEm = 0.442;

    // The process's typesetter, created (and its engine started) on first use. Needs a
    // running QCoreApplication; it shuts down with it.
    static std::shared_ptr<FormulaTypesetter> shared();

    // Where the MathJax files are read from: "MathJax" under the resource folder.
    static QString mathJaxFolder();

    explicit FormulaTypesetter(QString mathJaxFolder);
    ~FormulaTypesetter();
    FormulaTypesetter(const FormulaTypesetter&) = delete;
    FormulaTypesetter& operator=(const FormulaTypesetter&) = delete;

    // Typesets one formula in display or text style. Results, rejections included, are
    // remembered per formula and style.
    Outcome typeset(const QString& latex, bool display);

    // Waits until the engine has started or failed; true when it is ready.
    bool waitUntilStarted();

  private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace lumora
