#include "render/formula/typesetter.h"

#include "platform/logging.h"
#include "platform/resources.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QJSValue>
#include <QLoggingCategory>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace lumora {

namespace {

constexpr auto startTimeout = std::chrono::seconds(15);
constexpr auto formulaTimeout = std::chrono::seconds(5);
constexpr std::size_t cachedFormulas = 1024;

// MathJax is configured before its loader starts: the components it loads, a loader hook
// that hands every file request to C++ (which evaluates only files of the MathJax folder),
// TeX errors thrown rather than drawn, no extension loading from inside a formula, and a
// setTimeout that runs the callback as a promise job.
const char* const configurationScript = R"JS(
var window = this;
var setTimeout = function (callback) {
    Promise.resolve().then(function () { callback(); });
    return 0;
};
var clearTimeout = function () {};
var lumoraLoader = { requests: [], ready: false, failure: '' };
var MathJax = {
    loader: {
        paths: { mathjax: '%1' },
        load: ['input/tex-full', 'output/svg', 'adaptors/liteDOM'],
        require: function (url) {
            return new Promise(function (resolve, reject) {
                lumoraLoader.requests.push({ url: url, resolve: resolve, reject: reject });
            });
        },
        failed: function (error) { lumoraLoader.failure = String(error.message); }
    },
    tex: {
        packages: { '[-]': ['require', 'autoload', 'noerrors', 'noundefined'] },
        formatError: function (jax, error) { throw error; }
    },
    svg: { fontCache: 'none' },
    startup: {
        typeset: false,
        ready: function () {
            MathJax.startup.defaultReady();
            MathJax.startup.promise.then(
                function () { lumoraLoader.ready = true; },
                function (error) { lumoraLoader.failure = String(error); });
        }
    }
};
)JS";

// Qt's JavaScript engine does costly bookkeeping whenever a property is added to an object
// that already serves as a prototype. MathJax's node attributes fill their defaults object
// right after making it the prototype of two others, once per node; filling it first builds
// the same prototype chains at less than half the cost per formula.
const char* const attributesScript = R"JS(
(function () {
    var tree = MathJax._.core && MathJax._.core.MmlTree;
    var module = tree && tree.Attributes;
    if (!module || typeof module.Attributes !== 'function') {
        return;
    }
    var Attributes = function (defaults, global) {
        this.global = global;
        this.defaults = Object.create(global);
        Object.assign(this.defaults, defaults);
        this.inherited = Object.create(this.defaults);
        this.attributes = Object.create(this.inherited);
    };
    Attributes.prototype = module.Attributes.prototype;
    module.Attributes = Attributes;
})();
)JS";

// Returns {svg, width, height, depth} in ex, or {error}.
const char* const typesetScript = R"JS(
(function (latex, display) {
    try {
        var adaptor = MathJax.startup.adaptor;
        var svg = adaptor.firstChild(MathJax.tex2svg(latex, { display: display }));
        var ex = function (text) {
            var value = parseFloat(text || '0');
            return isFinite(value) ? value : 0;
        };
        var width = adaptor.getAttribute(svg, 'width') || '';
        if (!/ex$/.test(width)) {
            // Labelled equations are laid out against the width of a page, which an image
            // of the formula does not have.
            return { error: 'Rótulos de equação (\\tag) não são suportados.' };
        }
        return {
            svg: adaptor.outerHTML(svg),
            width: ex(width),
            height: ex(adaptor.getAttribute(svg, 'height')),
            depth: -ex(adaptor.getStyle(svg, 'vertical-align'))
        };
    } catch (error) {
        return { error: String(error && error.message !== undefined ? error.message : error) };
    }
})
)JS";

bool isInside(const QString& path, const QString& folder) {
    return path.startsWith(folder + QLatin1Char('/'));
}

}  // namespace

// The thread that owns the JavaScript engine. Requests queue up and are typeset one after
// another; callers wait on their own future with a deadline.
class FormulaTypesetter::Worker : public QThread {
  public:
    struct Job {
        quint64 id = 0;
        QString latex;
        bool display = false;
        std::promise<Outcome> result;
    };

    explicit Worker(QString folder) : folder_(std::move(folder)) {}

    ~Worker() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            if (auto* engine = engine_.load()) {
                engine->setInterrupted(true);
            }
        }
        changed_.notify_all();
        wait();
    }

    bool waitUntilStarted() {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, startTimeout, [&] { return started_; });
        return started_ && startFailure_.isEmpty();
    }

    // Typesets through the cache; what the engine could not answer is not remembered.
    Outcome cachedTypeset(const QString& latex, bool display) {
        const QString key = (display ? QLatin1Char('D') : QLatin1Char('T')) + latex;
        {
            std::lock_guard lock(cacheMutex_);
            if (const auto hit = cache_.find(key); hit != cache_.end()) {
                return hit->second;
            }
        }
        Outcome outcome = typeset(latex, display);
        if (outcome.svg || outcome.failure == Outcome::Failure::rejected) {
            std::lock_guard lock(cacheMutex_);
            if (cache_.size() >= cachedFormulas) {
                cache_.clear();
            }
            cache_.emplace(key, outcome);
        }
        return outcome;
    }

  protected:
    void run() override {
        QJSEngine engine;
        engine_ = &engine;
        const QString failure = startMathJax(engine);
        {
            std::lock_guard lock(mutex_);
            started_ = true;
            startFailure_ = failure;
        }
        changed_.notify_all();
        if (failure.isEmpty()) {
            serve(engine);
        } else {
            LUMORA_LOG(Warning, "NativeFormulaRenderer") << "MathJax did not start:" << failure;
        }
        std::lock_guard lock(mutex_);
        engine_ = nullptr;
    }

  private:
    static Outcome failed(Outcome::Failure failure, const QString& message) {
        Outcome outcome;
        outcome.failure = failure;
        outcome.message = message;
        return outcome;
    }

    Outcome typeset(const QString& latex, bool display) {
        if (!waitUntilStarted()) {
            std::lock_guard lock(mutex_);
            return failed(
                Outcome::Failure::unavailable,
                started_ ? startFailure_ : QStringLiteral("O MathJax não terminou de iniciar."));
        }
        std::future<Outcome> future;
        quint64 id = 0;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return failed(Outcome::Failure::unavailable,
                              QStringLiteral("O compositor LaTeX foi encerrado."));
            }
            id = ++lastJob_;
            auto job = std::make_unique<Job>();
            job->id = id;
            job->latex = latex;
            job->display = display;
            future = job->result.get_future();
            jobs_.push_back(std::move(job));
        }
        changed_.notify_all();
        if (future.wait_for(formulaTimeout) == std::future_status::ready) {
            return future.get();
        }
        {
            // Too slow: stop the engine if it is on this formula, or drop it from the queue.
            std::lock_guard lock(mutex_);
            if (runningJob_ == id) {
                if (auto* engine = engine_.load()) {
                    engine->setInterrupted(true);
                }
            } else {
                std::erase_if(jobs_, [&](const auto& job) { return job->id == id; });
            }
        }
        return failed(Outcome::Failure::timedOut,
                      QStringLiteral("A fórmula demorou demais para ser composta."));
    }

    bool shouldStop() {
        std::lock_guard lock(mutex_);
        return stopping_;
    }

    // Evaluates one MathJax file; only JavaScript files inside the MathJax folder are read.
    static QString evaluateFile(QJSEngine& engine, const QString& path, const QString& root) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty() || !isInside(canonical, root) ||
            !canonical.endsWith(QLatin1String(".js"))) {
            return QStringLiteral("Arquivo do MathJax ausente ou fora da pasta: ") + path;
        }
        QFile file(canonical);
        if (!file.open(QIODevice::ReadOnly)) {
            return QStringLiteral("Arquivo do MathJax ilegível: ") + path;
        }
        const QJSValue result = engine.evaluate(QString::fromUtf8(file.readAll()), canonical);
        return result.isError() ? result.toString() : QString();
    }

    // Loads MathJax and waits for its start-up to finish; returns why it failed, or nothing.
    QString startMathJax(QJSEngine& engine) {
        if (!QCoreApplication::instance()) {
            return QStringLiteral("O compositor LaTeX precisa de uma aplicação Qt em execução.");
        }
        const QString root = QFileInfo(folder_).canonicalFilePath();
        if (root.isEmpty() || !QFileInfo::exists(root + QLatin1String("/startup.js"))) {
            return QStringLiteral("Os arquivos do MathJax não foram encontrados em ") + folder_ +
                   QLatin1Char('.');
        }
        QString escapedRoot = root;
        escapedRoot.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('\''), QLatin1String("\\'"));
        const QJSValue configured =
            engine.evaluate(QString::fromUtf8(configurationScript).arg(escapedRoot));
        if (configured.isError()) {
            return configured.toString();
        }
        if (QString failure = evaluateFile(engine, root + QLatin1String("/startup.js"), root);
            !failure.isEmpty()) {
            return failure;
        }
        QJSValue loader = engine.globalObject().property(QStringLiteral("lumoraLoader"));
        const auto deadline = std::chrono::steady_clock::now() + startTimeout;
        while (!loader.property(QStringLiteral("ready")).toBool()) {
            if (const QString failure = loader.property(QStringLiteral("failure")).toString();
                !failure.isEmpty()) {
                return failure;
            }
            if (shouldStop()) {
                return QStringLiteral("O compositor LaTeX foi encerrado.");
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return QStringLiteral("O MathJax não terminou de iniciar.");
            }
            // Promise jobs are posted events of this thread.
            QCoreApplication::processEvents();
            QJSValue requests = loader.property(QStringLiteral("requests"));
            const int count = requests.property(QStringLiteral("length")).toInt();
            if (count == 0) {
                QThread::msleep(1);
                continue;
            }
            loader.setProperty(QStringLiteral("requests"), engine.newArray());
            for (int i = 0; i < count; ++i) {
                QJSValue request = requests.property(i);
                const QString url = request.property(QStringLiteral("url")).toString();
                const QString failure = evaluateFile(engine, url, root);
                if (failure.isEmpty()) {
                    request.property(QStringLiteral("resolve")).call();
                } else {
                    request.property(QStringLiteral("reject"))
                        .call({engine.newErrorObject(QJSValue::GenericError, failure)});
                }
            }
        }
        if (const QJSValue patched = engine.evaluate(QString::fromUtf8(attributesScript));
            patched.isError()) {
            return patched.toString();
        }
        typesetFunction_ = engine.evaluate(QString::fromUtf8(typesetScript));
        return typesetFunction_.isCallable() ? QString() : typesetFunction_.toString();
    }

    void serve(QJSEngine& engine) {
        while (true) {
            std::unique_ptr<Job> job;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
                if (stopping_) {
                    return;
                }
                job = std::move(jobs_.front());
                jobs_.pop_front();
                runningJob_ = job->id;
                engine.setInterrupted(false);
            }
            Outcome outcome = typesetNow(*job);
            {
                std::lock_guard lock(mutex_);
                runningJob_ = 0;
            }
            job->result.set_value(std::move(outcome));
            QCoreApplication::processEvents();
        }
    }

    Outcome typesetNow(const Job& job) {
        const QJSValue value = typesetFunction_.call({job.latex, job.display});
        if (value.isError() || !value.isObject()) {
            return failed(Outcome::Failure::unavailable, value.toString());
        }
        if (const QJSValue error = value.property(QStringLiteral("error")); !error.isUndefined()) {
            return failed(Outcome::Failure::rejected, error.toString());
        }
        Svg svg;
        svg.document = value.property(QStringLiteral("svg")).toString().toUtf8();
        svg.widthEx = value.property(QStringLiteral("width")).toNumber();
        svg.heightEx = value.property(QStringLiteral("height")).toNumber();
        svg.depthEx = value.property(QStringLiteral("depth")).toNumber();
        Outcome outcome;
        outcome.svg = std::move(svg);
        return outcome;
    }

    const QString folder_;
    std::atomic<QJSEngine*> engine_ = nullptr;
    QJSValue typesetFunction_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<Job>> jobs_;
    quint64 lastJob_ = 0;
    quint64 runningJob_ = 0;
    bool started_ = false;
    bool stopping_ = false;
    QString startFailure_;

    std::mutex cacheMutex_;
    std::unordered_map<QString, Outcome> cache_;
};

namespace {

std::mutex sharedMutex;
std::shared_ptr<FormulaTypesetter> sharedTypesetter;
QLoggingCategory::CategoryFilter previousLogFilter = nullptr;

// The JavaScript compiler warns about every hoisted variable of MathJax's minified files;
// those warnings say nothing about a formula, so they are kept out of the log.
void quietScriptCompiler(QLoggingCategory* category) {
    if (previousLogFilter) {
        previousLogFilter(category);
    }
    if (qstrcmp(category->categoryName(), "qt.qml.compiler") == 0) {
        category->setEnabled(QtWarningMsg, false);
        category->setEnabled(QtInfoMsg, false);
        category->setEnabled(QtDebugMsg, false);
    }
}

// Runs when the application object goes away: the engine thread must end before it.
void stopSharedTypesetter() {
    std::shared_ptr<FormulaTypesetter> stopping;
    {
        std::lock_guard lock(sharedMutex);
        stopping.swap(sharedTypesetter);
    }
}

}  // namespace

std::shared_ptr<FormulaTypesetter> FormulaTypesetter::shared() {
    std::lock_guard lock(sharedMutex);
    if (!sharedTypesetter) {
        sharedTypesetter = std::make_shared<FormulaTypesetter>(mathJaxFolder());
        qAddPostRoutine(stopSharedTypesetter);
    }
    return sharedTypesetter;
}

QString FormulaTypesetter::mathJaxFolder() {
    return Resources::path(QStringLiteral("MathJax"));
}

FormulaTypesetter::FormulaTypesetter(QString folder)
    : worker_(std::make_unique<Worker>(std::move(folder))) {
    static const bool quieted = [] {
        previousLogFilter = QLoggingCategory::installFilter(quietScriptCompiler);
        return true;
    }();
    Q_UNUSED(quieted);
    worker_->start();
}

FormulaTypesetter::~FormulaTypesetter() = default;

bool FormulaTypesetter::waitUntilStarted() {
    return worker_->waitUntilStarted();
}

FormulaTypesetter::Outcome FormulaTypesetter::typeset(const QString& latex, bool display) {
    return worker_->cachedTypeset(latex, display);
}

}  // namespace lumora
