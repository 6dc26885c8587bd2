#pragma once

#include <QPushButton>

namespace qv::ui {

// A link on the form page ("Add More", "(Please attach schedule)"): underlined text in the palette's
// link colour (blue on the paper), its visited colour once visited (purple), the pointing hand over
// it. It takes the focus with Tab; Space and Enter click it. Assistive technology knows it as a link.
class LinkButton : public QPushButton {
    Q_OBJECT
public:
    explicit LinkButton(const QString& text, QWidget* parent = nullptr);
    explicit LinkButton(QWidget* parent = nullptr);

    void setVisited(bool visited = true);
    bool isVisited() const { return visited_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool visited_ = false;
};

} // namespace qv::ui
