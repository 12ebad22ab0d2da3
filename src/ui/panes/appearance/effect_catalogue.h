// How a pass is added to the chain: the "Adicionar efeito" button opens a popup with a search
// field and a grid of the 21 screen effects, each with its thumbnail (lit when the chain
// uses it) and name; choosing one appends a pass of it and closes the popup.
#pragma once

#include "look/crt_effect.h"

#include <QFrame>
#include <QImage>
#include <QWidget>

#include <map>
#include <vector>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace lumora {

class DocumentSession;

namespace ui {

// The effects on offer whose name holds the search text (blanks trimmed, letter case
// ignored, accents kept); all 21 for an empty search.
std::vector<CRTEffect> catalogueResults(const QString& search);

class EffectCatalogue : public QFrame {
  public:
    explicit EffectCatalogue(DocumentSession& session, QWidget* parent = nullptr);
    QLineEdit* searchField() const { return search_; }
    // The effects of the grid as shown, in order.
    const std::vector<CRTEffect>& shown() const { return shown_; }
    void choose(CRTEffect effect);
    void setPreviews(const std::map<CRTEffect, QImage>* previews);
    void rebuild();

  private:
    DocumentSession& session_;
    QLineEdit* search_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QWidget* gridHolder_ = nullptr;
    std::vector<CRTEffect> shown_;
    const std::map<CRTEffect, QImage>* previews_ = nullptr;
};

class AddEffectButton : public QWidget {
  public:
    explicit AddEffectButton(DocumentSession& session, QWidget* parent = nullptr);
    QPushButton* button() const { return button_; }
    EffectCatalogue* catalogue() const { return catalogue_; }
    bool isShowingCatalogue() const;
    void showCatalogue();

  private:
    QPushButton* button_ = nullptr;
    EffectCatalogue* catalogue_ = nullptr;
};

}  // namespace ui
}  // namespace lumora
