#pragma once
// The look every page starts from before its own styles apply: the layout engine brings none.
const char* htmlDefaultStyleSheet();
