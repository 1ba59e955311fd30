#pragma once
// Small helpers the panels share for building their controls.

#include <QString>

class QLineEdit;
class QToolButton;
class QWidget;

namespace vant {

// A button that shows only a picture; its tooltip doubles as its accessible
// name, so screen readers and automation find it.
QToolButton *MakePictureButton(QWidget *parent, const QString &objectName, const QString &icon,
                               const QString &tooltip, int size);

// Updates a picture button's tooltip and accessible name together.
void SetPictureButtonTip(QToolButton *button, const QString &tooltip);

// Makes a text box select its whole text whenever it gains the focus.
void SelectAllOnFocus(QLineEdit *box);

// The path of a picture resource, e.g. Icon("tool-mail", 32).
QString IconPath(const QString &name, int size);

} // namespace vant
