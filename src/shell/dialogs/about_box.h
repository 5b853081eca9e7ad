#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace bitloom {

// The modal About box; created once and shown again on every request.
class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    // Shows the box centred on the screen and returns when it is closed.
    void showModal();
    void OKButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_okButton;
    bool m_measured = false;
};

} // namespace bitloom
