#pragma once

#include "Explanation.h"
#include "RecordFields.h"

#include <QDockWidget>
#include <QString>
#include <vector>

class QGridLayout;
class QLabel;

namespace qv::ui {

class LinkButton;

// The Explanation panel: a dock beside the Diagnostics panel that says how the computed line the
// user asked about was made (its sentence with the figures, the rule taken, and the entries it came
// from with their values), or, for a line the user sets, what it is and which computed lines use
// it. Each entry and each line that uses one is a link; activating it (a click, or Space or Enter
// on it) emits fieldActivated, or tableActivated for an attached list, and the window goes there.
//
// The panel keeps its own copy of what it shows: the explanations it is given belong to one
// computation and are replaced by the next.
class ExplanationPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit ExplanationPanel(QWidget* parent = nullptr);

    void showExplanation(const Explanation& explanation);
    void showEntry(FieldId field, const std::vector<FieldId>& usedBy);
    // Says what the panel is for; no line is shown.
    void showNothing();

    // The line shown, or FieldId::Count.
    FieldId field() const { return field_; }
    // True when the line shown is a computed one.
    bool showsComputedLine() const { return computed_; }

    QLabel* sentence() const { return sentence_; }
    QLabel* rule() const { return rule_; }
    // The links of the panel in order: the entries of a computed line, or the lines that use an entry.
    const std::vector<LinkButton*>& links() const { return links_; }
    // The value beside each link (empty for the lines that use an entry).
    const std::vector<QLabel*>& values() const { return values_; }

signals:
    void fieldActivated(qv::FieldId field);
    void tableActivated(const QString& table);

private:
    // A link and the value beside it; Table is set for an attached list.
    struct Link {
        QString Title;
        QString Value;
        FieldId Field;
        QString Table;
    };
    void SetLinks(std::vector<Link> links);

    QWidget* body_ = nullptr;
    QLabel* sentence_ = nullptr;
    QLabel* rule_ = nullptr;
    QGridLayout* linksLayout_ = nullptr;
    std::vector<LinkButton*> links_;
    std::vector<QLabel*> values_;
    std::vector<Link> targets_;
    FieldId field_ = FieldId::Count;
    bool computed_ = false;
};

} // namespace qv::ui
