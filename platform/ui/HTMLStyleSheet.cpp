/*
 * Supplies, as a single literal, the CSS that gives HTML elements their display type, font,
 * spacing and list or table role before a page's own styles come in. The rules lean on one
 * another: em sizes scale from the 16px set on body, and a more specific selector overrides a
 * plainer one wherever it stands. A change to a broad rule can therefore reach elements that other
 * rules seem to settle.
 */
#include "HTMLStyleSheet.h"

// Kept small and plain: server pages and the toast bring their own colours and sizes inline, so this
// only has to give the structure a legible shape on a 320-point screen.
const char* htmlDefaultStyleSheet() {
    // The pointer is to static storage: it stays valid for the whole run and must not be freed.
    // Everything up to the closing delimiter is CSS text, so a C++ comment can't go inside. Em
    // margins count from the element's own font: h1 is 2 x 16 = 32px, with margins of 0.67 x 32,
    // about 21px. Nested lists lose their 1em margins because "ul ul" outweighs "ul", and hidden
    // inputs disappear because the attribute selector outweighs the plain input rule. Cells
    // inherit vertical-align through tr from the row groups, which set it to middle.
    return R"CSS(
html { display: block; }
head, title, meta, link, style, script, noscript, base, option, template { display: none; }
body { display: block; margin: 8px; color: black; font-family: Helvetica; font-size: 16px; line-height: normal; }

div, p, address, blockquote, center, dl, dd, dt, fieldset, form, h1, h2, h3, h4, h5, h6, hr, ol, ul,
pre, section, article, header, footer, nav, aside, figure, figcaption, main { display: block; }

p, dl, blockquote, figure, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
center { text-align: center; }
form { margin-bottom: 1em; }

h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; font-weight: bold; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; font-weight: bold; }

b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
pre, code, tt, kbd, samp { font-family: monospace; }
pre { white-space: pre; }
br { display: block; }

a[href] { color: #0000EE; text-decoration: underline; cursor: pointer; }

ul, ol { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
ul ul, ul ol, ol ol, ol ul { margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
dd { margin-left: 40px; }

hr { border: 1px inset #888888; margin-top: 0.5em; margin-bottom: 0.5em; }

table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }

img { display: inline-block; }
input, select { display: inline-block; font-size: 13px; font-family: Helvetica; color: black; }
input[type="hidden"] { display: none; }
)CSS";
}
