#include "ExplanationPanel.h"

#include "FieldCaptions.h"
#include "LinkButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace qv::ui {

namespace {

QString Q(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

constexpr const char* kNothingShown =
    "Click a computed line, or press F1 in a field, to see how it is made and from which entries.";
constexpr const char* kRuleLabel = "Rule: ";
constexpr const char* kUsedByLabel = "Used by:";

} // namespace

ExplanationPanel::ExplanationPanel(QWidget* parent) : QDockWidget("Explanation", parent) {
    setObjectName("ExplanationPanel");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);

    body_ = new QWidget;
    QWidget* body = body_;
    auto* layout = new QVBoxLayout(body);
    sentence_ = new QLabel(body);
    sentence_->setObjectName("lblExplanation");
    sentence_->setWordWrap(true);
    sentence_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rule_ = new QLabel(body);
    rule_->setObjectName("lblRule");
    rule_->setWordWrap(true);
    linksLayout_ = new QGridLayout;
    linksLayout_->setColumnStretch(0, 1);
    layout->addWidget(sentence_);
    layout->addWidget(rule_);
    layout->addLayout(linksLayout_);
    layout->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    // Room for a sentence of three lines, its rule and four entries before it scrolls.
    scroll->setMinimumHeight(9 * fontMetrics().lineSpacing());
    setWidget(scroll);
    showNothing();
}

void ExplanationPanel::SetLinks(std::vector<Link> links) {
    // The same links again (the next recalculation of the line shown): only the values change, so a
    // link the keyboard is on keeps the focus.
    const bool same = std::equal(links.begin(), links.end(), targets_.begin(), targets_.end(),
                                 [](const Link& a, const Link& b) {
                                     return a.Title == b.Title && a.Field == b.Field && a.Table == b.Table;
                                 });
    if (same) {
        for (size_t i = 0; i < links.size(); ++i)
            values_[i]->setText(links[i].Value);
        targets_ = std::move(links);
        return;
    }
    // A link may be the one whose click asks for what replaces it: it goes once its click is over.
    for (QWidget* w : std::vector<QWidget*>(links_.begin(), links_.end())) {
        linksLayout_->removeWidget(w);
        w->setObjectName(QString());
        w->hide();
        w->deleteLater();
    }
    for (QLabel* value : values_) {
        linksLayout_->removeWidget(value);
        value->setObjectName(QString());
        value->hide();
        value->deleteLater();
    }
    links_.clear();
    values_.clear();
    for (const Link& l : links) {
        const int row = static_cast<int>(links_.size());
        auto* link = new LinkButton(l.Title, body_);
        link->setObjectName(QStringLiteral("lnkInput%1").arg(row));
        link->setToolTip(l.Title);
        auto* shown = new QLabel(l.Value, body_);
        shown->setObjectName(QStringLiteral("lblInput%1").arg(row));
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A long list scrolls rather than squeezing its links.
        link->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        shown->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        linksLayout_->addWidget(link, row, 0, Qt::AlignLeft);
        linksLayout_->addWidget(shown, row, 1);
        // At once, not when the layout gets round to it: the keyboard may be sent to the link next.
        link->show();
        shown->show();
        connect(link, &QPushButton::clicked, this, [this, field = l.Field, table = l.Table] {
            if (table.isEmpty())
                emit fieldActivated(field);
            else
                emit tableActivated(table);
        });
        links_.push_back(link);
        values_.push_back(shown);
    }
    targets_ = std::move(links);
    // Laid out at once too, so that each link is where it is drawn.
    body_->layout()->activate();
}

void ExplanationPanel::showExplanation(const Explanation& explanation) {
    field_ = explanation.Field();
    computed_ = true;
    sentence_->setText(Q(explanation.Text()));
    rule_->setText(explanation.Rule().empty() ? QString() : kRuleLabel + Q(std::string(explanation.Rule())));
    rule_->setVisible(!explanation.Rule().empty());
    std::vector<Link> links;
    for (const ExplainedInput& in : explanation.Inputs()) {
        QString title = Q(in.Title());
        if (in.IsTable())
            title += QStringLiteral(", %1 %2").arg(in.Rows).arg(in.Rows == 1 ? "row" : "rows");
        links.push_back(
            Link{title, Q(in.ValueText()), in.Field, in.IsTable() ? Q(std::string(in.Table)) : QString()});
    }
    SetLinks(std::move(links));
}

void ExplanationPanel::showEntry(FieldId field, const std::vector<FieldId>& usedBy) {
    field_ = field;
    computed_ = false;
    sentence_->setText(Q(EntryText(field, usedBy)));
    rule_->setText(usedBy.empty() ? QString() : kUsedByLabel);
    rule_->setVisible(!usedBy.empty());
    std::vector<Link> links;
    for (FieldId line : usedBy)
        links.push_back(Link{Q(FieldTitle(line)), QString(), line, QString()});
    SetLinks(std::move(links));
}

void ExplanationPanel::showNothing() {
    field_ = FieldId::Count;
    computed_ = false;
    sentence_->setText(kNothingShown);
    rule_->clear();
    rule_->setVisible(false);
    SetLinks({});
}

} // namespace qv::ui
