// The second step of the creation window: what the deck is to be. Every control edits the
// workspace's brief (or its outline-review wish and clarification answer) as it changes, so
// nothing is kept here; the step starts nothing itself: generation belongs to the footer.
// It also shows the service's clarifying question with the answer field, the explanations
// of the choices, the guidance on the material and what leaves this computer.
#pragma once

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace lumora {

class AIWorkspace;
struct AIBrief;

namespace ui {

class ModelWatcher;

class AIBriefingStep : public QWidget {
  public:
    explicit AIBriefingStep(AIWorkspace& workspace, QWidget* parent = nullptr);
    ~AIBriefingStep() override;

    QWidget* form() const { return form_; }
    QLineEdit* topicField() const { return topic_; }
    QLineEdit* audienceField() const { return audience_; }
    QLineEdit* objectiveField() const { return objective_; }
    QSpinBox* durationStepper() const { return duration_; }
    QSpinBox* slideStepper() const { return slides_; }
    QComboBox* languagePicker() const { return language_; }
    QComboBox* accentPicker() const { return accent_; }
    QCheckBox* outlineReviewToggle() const { return outlineReview_; }
    QCheckBox* researchToggle() const { return research_; }
    QPlainTextEdit* ideasEditor() const { return ideas_; }
    QPlainTextEdit* pointsEditor() const { return points_; }
    QWidget* ideasGroup() const { return ideasGroup_; }
    QWidget* pointsGroup() const { return pointsGroup_; }
    // The clarifying question with its answer field; shown only while one is pending.
    QWidget* clarification() const { return clarification_; }
    QLabel* questionLabel() const { return question_; }
    QLineEdit* answerField() const { return answer_; }
    // "Conferindo se falta alguma informação importante…" while the brief check runs.
    QWidget* checkingLine() const { return checking_; }
    QLabel* explanationLabel() const { return explanation_; }
    QLabel* guidanceLabel() const { return guidance_; }
    // The symbol name the guidance line shows.
    QString guidanceSymbol() const { return guidanceSymbol_; }

  private:
    void refresh();
    void showAccent(const QString& accent);
    // Stores a copy of the brief changed by `edit`.
    template <typename Edit>
    void editBrief(Edit edit);

    AIWorkspace& workspace_;
    QWidget* form_ = nullptr;
    QLineEdit* topic_ = nullptr;
    QLineEdit* audience_ = nullptr;
    QLineEdit* objective_ = nullptr;
    QSpinBox* duration_ = nullptr;
    QSpinBox* slides_ = nullptr;
    QComboBox* language_ = nullptr;
    QComboBox* accent_ = nullptr;
    QCheckBox* outlineReview_ = nullptr;
    QCheckBox* research_ = nullptr;
    QWidget* ideasGroup_ = nullptr;
    QPlainTextEdit* ideas_ = nullptr;
    QWidget* pointsGroup_ = nullptr;
    QPlainTextEdit* points_ = nullptr;
    QWidget* clarification_ = nullptr;
    QLabel* question_ = nullptr;
    QLineEdit* answer_ = nullptr;
    QWidget* checking_ = nullptr;
    QLabel* explanation_ = nullptr;
    QLabel* guidanceIcon_ = nullptr;
    QLabel* guidance_ = nullptr;
    QString guidanceSymbol_;
    bool refreshing_ = false;
    std::unique_ptr<ModelWatcher> watcher_;
};

}  // namespace ui
}  // namespace lumora
