#include "RemoteTool.h"

RemoteTool::RemoteTool(QWidget* parent) : QWidget(parent) { ui.setupUi(this); }

void RemoteTool::retranslate() { ui.retranslateUi(this); }
