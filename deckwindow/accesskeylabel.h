#pragma once

#include <QLabel>

namespace quillo {

// A label that treats "&" as the platform's labels do: a single "&" is not
// shown and underlines the next character, "&&" shows one "&". text()
// returns the caption as it was set.
class AccessKeyLabel : public QLabel {
    Q_OBJECT
public:
    explicit AccessKeyLabel(QWidget *parent = nullptr);
    explicit AccessKeyLabel(const QString &caption, QWidget *parent = nullptr);

    // The text as the label shows it, without access-key marks.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace quillo
