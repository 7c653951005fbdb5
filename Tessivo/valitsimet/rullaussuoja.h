#pragma once
// Scrolling a long form must not change its pickers: a picker takes the
// mouse wheel only while it has the keyboard focus; otherwise the wheel
// scrolls the form as if the picker were not there.

class QWidget;

// Guards every picker and spin box inside `lomake`.
void suojaaRullaukselta(QWidget* lomake);
