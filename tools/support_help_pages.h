// The local help pages' text, one topic a page: what the feature is for, the steps with the menu
// and button names as the program shows them, and the options. Menu paths are marked
// <span class="menu">…</span> (a test checks each against the menu bar); a picture of the page is
// named by "picture" and drawn by support_content.
#pragma once

// Keeps the wording of the help as compile-time tables, so that pages and their index can be built
// from data with no file to read. A row of kHelpTopics is one page: a key, a heading, an optional
// picture and an HTML fragment. A row of kHowTos is one index entry that reaches its page through
// the same key. The tie between the two tables, and between pages that link to each other, is made
// by matching text, so the compiler can't notice a key that matches nothing. The fields are all
// plain C strings filled by position, so two swapped values still compile.
struct HelpTopic {
    // The key of the page, and the stem of the file name that other pages link to: the row "pdf"
    // is what href="%UP%pdf.html" in the print text leads to. It must be unique in the table and
    // fit for use in a file name and a link, hence the short lower-case words. To rename a key,
    // change each place that spells it. For "import" these are its own row, the links in the
    // "launch" and "onion" bodies, and the page field of its kHowTos row. Compare keys by content,
    // not by pointer, because equal literals need not share an address.
    const char* name;
    // Plain text, unlike body: no tags or entities are used in it. The body starts straight at its
    // first paragraph and its own headings are h2, so the page's main heading has to come from
    // here. Links in other bodies repeat the title by hand as their link text, for example "Thread
    // estimate" in the preferences page, so a changed title has to be changed there too.
    const char* title;
    // Goes together with the %PICTURE% marker in body: the rows "print", "pdf" and "import" have
    // both, and the other rows have neither. Change the two together, since a file name without
    // the marker has no place on the page, and a marker without a file name has nothing to stand
    // for. The value is a bare file name with no folder. Absence is the empty string and not a
    // null pointer, so test the first character; a row that left off its last initialisers would
    // get null pointers there instead.
    const char* picture; // "" when the page has none
    // An HTML fragment without html, head or body tags, to be set inside a page. It carries two
    // markers as literal text, which have to be replaced before the page is shown: %PICTURE%,
    // which stands where the picture belongs in the flow of the text, and %UP%, which is put
    // before the file name of a linked page. No slash follows %UP%, so its replacement must be
    // empty or bring its own: with "../" the link "%UP%pdf.html" becomes "../pdf.html", with
    // nothing it becomes "pdf.html". Because of these percent signs the text must not be used as a
    // printf format.
    const char* body;
};

// Inline lets several source files include the header and share one array, and the size comes from
// the rows, so a new page needs no count changed. There is no end marker row: loop over the array
// itself. Each body is a raw string, where quotes and line breaks stand as typed and a backslash
// would not escape anything; it ends at the first )HTML" and begins with the line break after the
// opening bracket. HTML rules still apply, so the > of a menu path is written &gt;. Keep a menu
// span on one source line and copy its label exactly, including dots, doubled spaces and the
// single … character in the crochet entry.
inline constexpr HelpTopic kHelpTopics[] = {
    {"print", "Printing", "print.png", R"HTML(
<p>Printing puts the chart on paper. A chart larger than one sheet is split over as many pages as
it needs; each page can repeat a few rows of its neighbours (the overlap) so the pages are easy to
line up, and the thread key can follow on its own page.</p>
<h2>Print a chart</h2>
<ol>
<li>Open the chart (<span class="menu">File &gt; Open...</span>, or a sample from
<span class="menu">File &gt; Sample Charts...</span>).</li>
<li>Choose <span class="menu">File &gt; Page Setup...</span> once to pick the paper size and
whether the pages are upright or turned (landscape).</li>
<li>Choose <span class="menu">File &gt; Print...</span> (Ctrl+P). The print settings window, named
after the chart, opens on its <b>Settings</b> pane.</li>
<li>Pick the look of the chart in <b>Print Style</b>: <b>Blocks</b>, <b>Symbols</b>,
<b>Color Symbols</b>, <b>Symbols On Color</b> or <b>Stitches</b> are the usual ones.</li>
<li>Set the size with the slider or the box beside it: the number is how many symbols fit across a
page. The line beside it tells the size of a square and how many pages that makes
("= 4 pgs"). Fewer symbols across means bigger squares and more pages.</li>
<li>Press <b>Preview</b> at the top to see the pages one by one; <b>Print this page</b> prints only
the page shown. Press <b>Settings</b> to go back.</li>
<li>Press <b>Print</b>. The system's print window opens: choose the printer (or
"Print to File" for a PDF) and press its Print button.</li>
</ol>
<p>To print only part of the chart, select it first and choose
<span class="menu">File &gt; Print Current Selection...</span>; to leave out the empty cloth around
the design choose <span class="menu">File &gt; Print Used Area Only...</span>.</p>
<p>The picture shows a chart of 60 by 60 stitches split over four pages with an overlap of 3 rows:
the shaded bands are printed on both pages.</p>
%PICTURE%
<h2>The settings</h2>
<table border="1" cellpadding="4" cellspacing="0">
<tr><th>Setting</th><th>What it changes</th></tr>
<tr><td><b>Margin</b></td><td>The empty border around each page (up and down arrows).</td></tr>
<tr><td><b>Print with an Overlap</b></td><td>How many rows and columns of the next page are repeated at the edge of this one (0 for none).</td></tr>
<tr><td><b>Row/Column</b></td><td>Row and column numbers along the edges of every page.</td></tr>
<tr><td><b>Bottom to Top</b></td><td>Numbers the rows from the bottom, as knitters count.</td></tr>
<tr><td><b>Grid</b>, <b>Thick Line Width</b>, <b>Thin Line Width</b></td><td>Whether grid lines are printed and how heavy the lines every tenth row and the others are.</td></tr>
<tr><td><b>Print Centre Marks</b></td><td>Arrows at the middle row and column, to start stitching from the centre of the cloth.</td></tr>
<tr><td><b>X Offset</b>, <b>Y Offset</b></td><td>Where the row and column numbers start counting.</td></tr>
<tr><td><b>Title</b>, <b>Copyright</b>, <b>Page Number</b></td><td>The texts printed at the top and bottom of each page; type the title and copyright in the boxes.</td></tr>
<tr><td><b>Print Key</b></td><td>Adds the thread key after the chart pages; the list beside it chooses what the key counts (length, stitches or skeins) and the small slider the size of its text.</td></tr>
<tr><td><b>Add a pagemap</b></td><td>A small map of the whole chart showing which page is which.</td></tr>
<tr><td><b>Only export the used area</b></td><td>Leaves out the empty cloth around the design.</td></tr>
<tr><td><b>Alternate Colors</b></td><td>Prints symbols in their alternate colours (set in the Palette menu) where a thread has one.</td></tr>
</table>
<p>The buttons at the bottom: <b>Cancel</b> closes without printing; <b>Page Setup...</b> is the
same as the File menu item; the small button beside it offers <b>Save</b> (keep these settings
for later) and <b>Load Settings</b>; <b>Export:</b> (on the Settings pane) offers
<b>Export  (PNG)</b>, the pages as pictures, and <b>Export  (PDF)</b>, the pages as one PDF file,
instead of printing them.</p>
<p>For a complete pattern booklet with a cover, see <a href="%UP%pdf.html">PDF pattern book</a>.</p>
)HTML"},

    {"pdf", "PDF pattern book", "pdf.png", R"HTML(
<p>The PDF pattern book writes the chart as one PDF file, ready to share, sell or print later: an
optional cover page, the chart split over as many pages as it needs, and the thread key with the
amounts to buy.</p>
<h2>Make the book</h2>
<ol>
<li>Open the chart.</li>
<li>Choose <span class="menu">Import/Export &gt; Export  (PDF)</span> (Ctrl+E). The <b>PDF</b>
window opens with a list of sections down its left side.</li>
<li>In <b>Sizes</b>, choose the paper (A4, Letter, ...), the <b>Margin</b> on each side and how
many symbols fit across a page (<b>Symbols across page</b>, with the slider or the box beside it);
the size of a square is shown under the slider. Tick <b>The entire chart</b> or <b>Only export the
used area</b>; <b>Overlap</b> repeats rows at the page edges.</li>
<li>In <b>Style</b>, tick the chart styles you want in the book (each ticked style gets its own set
of chart pages: <b>Symbols</b>, <b>Blocks</b>, <b>Stitches</b> and so on), and what is drawn on
them: <b>Row/Column</b> numbers (counted from the foot with <b>Bottom to Top</b>),
<b>Print Centre Marks</b>, <b>Page Number</b>, <b>Title</b>, <b>Copyright</b>.</li>
<li>In <b>Preview Page</b>, choose the style of the framed view (a picture of the finished piece,
made with <b>Framed View</b>) and tick <b>Add a pagemap</b> for a page that shows which chart page is
which, and, for a chart that has colourways, <b>Colorways</b> for the design in its other
colours.</li>
<li>In <b>Cover Page</b>, tick <b>Cover Page</b> or <b>Footer Page/s</b> and press the
<b>...</b> button beside it to choose the picture or PDF of your cover or of the pages to end the
book with (the box shows the file chosen); <b>Thread Sorter</b> adds a sheet to sort the threads
on.</li>
<li>In <b>Key</b>, choose what the thread key lists: <b>Strands</b>, <b>Estimates in skeins</b>,
<b>Backstitch Key</b>; tick <b>..on every page</b> beside <b>Key</b> for a key on every chart page.</li>
<li>To know how many pages the book will have, choose <b>Thumbnail View</b> (or press the small
page-map button in <b>Sizes</b>): the pages are counted and the count is shown in <b>Sizes</b>.</li>
<li>Press <b>OK</b>, choose where to save the file and its name, and press Save. The book is written
and opens in your PDF viewer.</li>
</ol>
%PICTURE%
<h2>The other sections</h2>
<table border="1" cellpadding="4" cellspacing="0">
<tr><th>Section</th><th>What it holds</th></tr>
<tr><td><b>Other</b></td><td>The author and the other details stored in the PDF file, and the picture quality.</td></tr>
<tr><td><b>Thumbnail View</b></td><td>A small picture of the whole design in the book.</td></tr>
<tr><td><b>Color Choice</b></td><td>How each thread's symbol is coloured on the chart pages: normal, alternate, pale, grey or white.</td></tr>
</table>
<p>The button with the gear (&#9881;) offers <b>Save</b>, to keep these choices, and <b>Load
Settings</b>, to take back choices saved before, so that a series of patterns gets the same look. <b>Cancel</b> closes the window without writing anything.</p>
<p>Several charts at once: <span class="menu">Import/Export &gt; Bulk Export to PDF</span> turns a
whole folder of charts into PDF files with the print settings.</p>
<p>To print on paper straight away instead, see <a href="%UP%print.html">Printing</a>.</p>
)HTML"},

    {"import", "Picture import", "import.png", R"HTML(
<p>Picture import turns a photograph or a drawing into a chart: the picture is scaled to the number
of stitches you choose and every pixel becomes the nearest thread of the make you prefer. The
result is an ordinary chart that you can then touch up with the drawing tools.</p>
<h2>With the wizard</h2>
<ol>
<li>Choose <span class="menu">Import/Export &gt; Image Import Wizard...</span> (Ctrl+I), or
<b>Convert Image</b> in the start window. The wizard has four steps; <b>Next</b> and <b>Back</b>
move between them.</li>
<li><b>1: Where is the image?</b> Press <b>Select Image</b> and pick the picture file (JPEG, PNG,
BMP, GIF and the other usual kinds).</li>
<li><b>2: How large will the cloth be?</b> Set the width of the chart and the cloth count (holes
per inch); the wizard says how large the stitched piece will be ("Your chart will measure ...
stitches"). A very small chart loses detail, and the wizard warns you.</li>
<li><b>3: How many thread colors?</b> Choose the number of threads, and <b>Photo</b> or
<b>Clip Art</b>: a photo is dithered (neighbouring stitches mix two threads to give shades between
them); clip art keeps flat areas of one colour.</li>
<li><b>4: What make of threads do you prefer?</b> Pick the thread list (DMC, Anchor, Madeira, or
your own).</li>
<li>Press <b>Done</b>. The new chart opens in its own window.</li>
</ol>
%PICTURE%
<h2>With more control</h2>
<p><span class="menu">Import/Export &gt; Advanced Image Import... &gt; Browse for an image...</span>
opens the <b>Import a Picture</b> window with the picture and all the settings at once:
<b>Chart Width</b>, <b>Stitches/in</b>, <b>Max. Colors</b>, <b>Dither (Photo)</b>,
<b>Border/Margin</b>, the thread lists to match against, a <b>Saturation</b> slider, masks
(<b>Mask: Oval</b>, <b>Mask: Rectangle</b>, <b>Mask: Freehand</b>) that keep only part of the
picture, and an <b>Edit</b> button for brightness, contrast and the other picture adjustments.
<b>Preview</b> shows the result; <b>Import As Stitches</b> makes the chart (or
<b>Import As Beads</b> for a bead design).</p>
<p><span class="menu">Import/Export &gt; Advanced Image Import... &gt; Use an image from the clipboard...</span>
does the same with a picture you copied in another program, and <b>Scan an Image...</b> takes it
from a scanner.</p>
<h2>Tips</h2>
<ul>
<li>Crop the picture to the subject first: the background costs stitches and colours.</li>
<li>Fewer colours and no dithering suit cartoons and logos; photographs need 30 colours or more.</li>
<li>Afterwards, <span class="menu">Palette &gt; Remove All Unused Threads from the Palette</span>
and <span class="menu">Edit &gt; Despeckle</span> clean up lone stitches.</li>
</ul>
)HTML"},

    {"launch", "The start window", "", R"HTML(
<p>The start window opens when the program starts without a chart, and from
<span class="menu">File &gt; Launch Wizard</span>. The list on its left offers the ways to begin:</p>
<table border="1" cellpadding="4" cellspacing="0">
<tr><th>Row</th><th>What it does</th></tr>
<tr><td><b>New</b></td><td>A new chart: choose the cloth and the size, then <b>OK</b>.</td></tr>
<tr><td><b>Convert Image</b></td><td>Turns a picture into a chart (see <a href="%UP%import.html">Picture import</a>).</td></tr>
<tr><td><b>Crochet/C2C</b></td><td>The crochet example and the way to written crochet instructions (see <a href="%UP%crochet.html">Crochet</a>).</td></tr>
<tr><td><b>Open Recent</b></td><td>Your recent charts: pick one and press <b>Open</b>.</td></tr>
<tr><td><b>Sample Charts</b></td><td>The charts that come with the program, to try things on.</td></tr>
<tr><td><b>Templates</b></td><td>Ready shapes such as a bookmark or a greeting card, with their cloth and size set.</td></tr>
<tr><td><b>Quick Start (Eng)</b></td><td>These help pages.</td></tr>
<tr><td><b>Ask us..</b></td><td>Send a question to the program's makers.</td></tr>
</table>
<p>Double-clicking a row does the same as pressing its button. Close the window to go to the
program without opening anything.</p>
)HTML"},

    {"prefs", "Preferences", "", R"HTML(
<p>The preferences hold what the program does for every chart: the size and cloth count of new
charts, the grid colours, the font of printed texts, whether a picture of each chart is saved
beside it, whether these help pages open as you work, and many more. They are kept between
sessions.</p>
<h2>Change a preference</h2>
<ol>
<li>Choose <span class="menu">Preferences &gt; Preferences</span>.</li>
<li>The window lists the preferences by section (General, Print, PDF and others). Click a value to
change it: tick a box, type a number or pick from a list.</li>
<li>Press <b>OK</b> to keep the changes, or <b>Close</b> to leave everything as it was.</li>
</ol>
<p>Some preferences worth knowing at the start:</p>
<ul>
<li><b>Show Context Help</b>: these help pages open beside the work when you use a feature for the
first time in a session. Untick it (or untick <b>Show Context Help</b> at the bottom of this
window) to stop them.</li>
<li><b>Font</b> (Print section): the font of the titles, keys and numbers in prints and PDF books.
A font that is not installed is questioned when you press OK.</li>
<li>The thread estimate page, with the lengths of thread a stitch uses on each cloth count: see
<a href="%UP%estimate.html">Thread estimate</a>.</li>
</ul>
<p><span class="menu">Preferences &gt; Reset All Preferences</span> goes back to the settings of a
first start; <span class="menu">Preferences &gt; ReInstall Support Files</span> puts back the sample
charts, motifs and these pages if you deleted them.</p>
)HTML"},

    {"estimate", "Thread estimate", "", R"HTML(
<p>The thread estimate tells how much of each thread a chart needs, so that you can buy enough
skeins. It counts the stitches of every colour and multiplies them by the length one stitch uses on
the chart's cloth count.</p>
<h2>See the estimate</h2>
<ol>
<li>Choose <span class="menu">Palette &gt; Histogram / Thread Use Estimate</span>. The window lists
every thread with its number of stitches, the length needed and the number of skeins.</li>
<li>The printed key (<b>Print Key</b> in the print settings) and the PDF book's key
(<b>Estimates in skeins</b>) show the same figures.</li>
</ol>
<h2>Adjust the lengths</h2>
<p>The lengths per stitch for each cloth count are on the estimates page of
<span class="menu">Preferences &gt; Preferences</span>. Change them if you stitch with more
strands or waste more thread than usual; <b>Multiply length by strands</b> counts every strand
separately.</p>
)HTML"},

    {"palette", "Palette", "", R"HTML(
<p>The palette down the left side of the chart window holds the threads of the chart. The selected
thread is the one you draw with; each has a symbol for the printed chart and a number of strands.</p>
<h2>Work with the palette</h2>
<ol>
<li>Click a thread in the palette to draw with it.</li>
<li>Add a thread with <span class="menu">Palette &gt; Add a Thread...</span> (Ctrl+Shift+T): pick
the make, then the thread by its number, name or colour, and press OK.</li>
<li>Change the selected thread, its symbol or its strands with
<span class="menu">Palette &gt; Edit Current Thread...</span>; a right click on a thread gives a
menu of the same commands.</li>
<li>Swap every stitch of one thread for another with
<span class="menu">Palette &gt; Replace Active Thread With...</span>.</li>
</ol>
<h2>Tidy the palette</h2>
<ul>
<li><span class="menu">Palette &gt; Remove All Unused Threads from the Palette</span> drops threads
no stitch uses.</li>
<li><span class="menu">Palette &gt; Remove Duplicate Thread Colors from the Palette</span> merges
threads of the same colour.</li>
<li><span class="menu">Palette &gt; ReOrder the Palette...</span> puts the threads in the order you
want them in the key.</li>
<li><span class="menu">Palette &gt; Save Current Palette as...</span> and
<span class="menu">Palette &gt; Load a Palette...</span> keep a set of threads for other charts.</li>
</ul>
<p>The list at the top of the side panel switches it between <b>Palette</b>, <b>Motifs</b>,
<b>Alpha</b>, <b>Special</b>, <b>Clipboards</b> and <b>Layers</b>.</p>
)HTML"},

    {"search", "Search and replace", "", R"HTML(
<p>Search and replace swaps one thread for another everywhere in the chart, or only inside the
selected area, in whole stitches, part stitches, backstitches and knots alike.</p>
<h2>Replace a thread</h2>
<ol>
<li>To change only part of the chart, select it first with the <b>Select</b> tool.</li>
<li>Choose <span class="menu">Palette &gt; Search and Replace...</span> (Ctrl+H).</li>
<li>Pick the thread to find and the thread to put in its place; choose which kinds of stitches
change.</li>
<li>Press the button to replace. <span class="menu">Edit &gt; Undo</span> (Ctrl+Z) takes it back.</li>
</ol>
<p>For the selected thread alone, <span class="menu">Palette &gt; Replace Active Thread With...</span>
is quicker.</p>
)HTML"},

    {"toolbar", "Tool bar", "", R"HTML(
<p>The tool bar along the top of the chart window holds the drawing tools. The same tools are in the
<span class="menu">Toolbar</span> menu, which also shows their keyboard shortcuts.</p>
<h2>Draw</h2>
<ol>
<li>Pick a thread in the palette.</li>
<li>Click a tool: <b>Full Stitches</b>, <b>Half Stitches</b>, backstitch (<b>B/S</b>),
<b>Knots</b>, beads, <b>Lines</b>, <b>Shapes</b>, <b>Letters</b>, <b>Fill</b>, <b>Select</b> and
<b>Lasso</b>, the eyedropper (<b>Drop</b>) and the others.</li>
<li>Click or drag on the chart. <span class="menu">Edit &gt; Undo</span> (Ctrl+Z) takes back the
last change.</li>
</ol>
<p>Hover over a button to see its name. <span class="menu">Toolbar &gt; Customise Toolbar</span>
chooses which buttons are shown, and <span class="menu">Toolbar &gt; Hide Toolbars</span> gives the
room to the chart. Names under the buttons can be switched on in the preferences.</p>
)HTML"},

    {"guides", "Guides", "", R"HTML(
<p>Guides help you count: thick grid lines every tenth (or fifth) row, the centre lines, rulers in
rows or in inches, and a guide grid over the whole chart.</p>
<h2>Set them up</h2>
<ul>
<li><span class="menu">View &gt; Thick Lines Every...</span>: every <b>10</b>, every <b>5</b>, or
every <b>Inch</b> of cloth.</li>
<li><span class="menu">View &gt; Show center line</span>: the middle row and column, where most
people start stitching.</li>
<li><span class="menu">View &gt; Rulers Show...</span>: rulers in <b>Row/Column</b> or
<b>Inches/cm</b>, counted from the top or <b>Bottom to Top</b>.</li>
<li><span class="menu">View &gt; Guide</span>: a grid of 9, 16 or 25 parts over the chart, to
place a design by eye.</li>
<li><span class="menu">View &gt; Thin Gridline Color...</span> and
<span class="menu">View &gt; Thick Gridline Color...</span> change the colours of the lines.</li>
</ul>
)HTML"},

    {"onion", "Onion skin", "", R"HTML(
<p>An onion skin is a picture laid under the grid, so that you can trace over a photograph or a
drawing by hand. It is never printed and never becomes stitches by itself.</p>
<h2>Trace a picture</h2>
<ol>
<li>Choose <span class="menu">View &gt; Onion Skin &gt; Add</span> and pick the picture (or
<span class="menu">Insert &gt; Insert a picture behind grid</span>).</li>
<li>Choose <span class="menu">View &gt; Onion Skin &gt; Adjust</span> to move it, size it and make
it fainter or stronger.</li>
<li>Draw over it with the stitch tools.</li>
<li>When you are done, <span class="menu">View &gt; Onion Skin &gt; Delete</span> removes it.</li>
</ol>
<p>To turn a picture into stitches automatically, use <a href="%UP%import.html">Picture import</a>
instead.</p>
)HTML"},

    {"copy", "Copy and paste", "", R"HTML(
<p>Copy and paste move or repeat parts of a design, within one chart or between charts.</p>
<h2>Copy an area</h2>
<ol>
<li>Click the <b>Select</b> tool (or <b>Lasso</b> for any shape) and drag over the area.</li>
<li>Choose <span class="menu">Edit &gt; Copy</span> (Ctrl+C) or <span class="menu">Edit &gt; Cut</span>
(Ctrl+X).</li>
<li>Choose <span class="menu">Edit &gt; Paste</span> (Ctrl+V): the copy follows the pointer; click
where it should go.</li>
</ol>
<p>Other ways to paste: <span class="menu">Edit &gt; Paste in current color</span> (Ctrl+J) uses the
selected thread for every stitch; <span class="menu">Edit &gt; Paste as Layer</span> (Ctrl+L) puts
the copy on a layer of its own; <span class="menu">Edit &gt; Paste as new chart</span> opens it as a
chart. <span class="menu">Edit &gt; Flip</span> and <span class="menu">Edit &gt; Rotate</span> turn
the selected area or the copy.</p>
<p>The <b>Special</b> page of the side panel holds specialty stitches (hardanger blocks and others)
that paste the same way.</p>
)HTML"},

    {"fill", "Fill", "", R"HTML(
<p>The fill tool paints every touching cell of one colour with the selected thread, like a paint
pot.</p>
<h2>Fill an area</h2>
<ol>
<li>Pick the thread in the palette.</li>
<li>Click <b>Fill</b> on the tool bar. Its pop-up menu offers plain colour fill and the other kinds
(fill with a motif, fill with markup).</li>
<li>Click inside the area to fill. Cells of the same colour that touch it change too; a line of
other stitches stops the fill.</li>
</ol>
<p>A fill that ran too far is taken back with <span class="menu">Edit &gt; Undo</span> (Ctrl+Z).
Fill with a motif (offered once something is copied) repeats over the area, instead of one
colour, what was copied last: a part of the chart, or the motif last chosen in the <b>Motifs</b>
page of the side panel.</p>
)HTML"},

    {"symbol", "Symbols", "", R"HTML(
<p>Each thread has a symbol, printed in its squares so that black and white charts can be read.
The program gives every new thread a symbol; you can change it.</p>
<h2>Change a symbol</h2>
<ol>
<li>Select the thread in the palette.</li>
<li>Choose <span class="menu">Palette &gt; Edit Current Thread...</span>.</li>
<li>Click the symbol and pick another from the sheet of symbols; press OK.</li>
</ol>
<p><span class="menu">Preferences &gt; Favourite Symbols</span> chooses the symbols new threads get
first. <span class="menu">Help &gt; Symbol Editor</span> draws a symbol of your own on a 64 by 64
grid.</p>
)HTML"},

    {"crochet", "Crochet", "", R"HTML(
<p>A chart can be worked in crochet as well as in cross stitch: in Tunisian crochet or graphghans
each square is one stitch, and in corner to corner (C2C) each square is one block. The program
writes the instructions row by row, with the colour changes counted.</p>
<h2>Write crochet instructions</h2>
<ol>
<li>Open the chart (the cockerel in the sample charts suits crochet well).</li>
<li>Choose <span class="menu">Import/Export &gt; Tunisian Crochet/Graphghan…</span>.</li>
<li>In the options window, choose how chart rows become crochet rows: <b>Remove Rows</b> (Tunisian
stitches are taller than wide, so about 5 rows are worked for every 7 chart rows),
<b>Increase Width</b> (about 7 stitches for every 5 columns) or <b>Do Nothing</b>.</li>
<li>Choose the direction of the rows (left to right, right to left, alternating, or the corner to
corner sequences) and how threads are named: thread number, thread name, palette number with a
key, blocks or letters.</li>
<li>Choose a text file or a PDF, then where to save it.</li>
</ol>
<p>Each row reads like "Row 1 (&gt;&gt;) : {310} x5, {Background} x2,END": the arrows give the
direction, each colour is followed by its number of stitches, and empty squares are named
Background. Only the stitched part of the chart is worked; a note at the top says when the piece
is smaller than the chart, and why.</p>
<p><span class="menu">Import/Export &gt; Interwoven/Lock and Filet...</span> writes instructions
for two-colour filet work.</p>
)HTML"},

    {"frame", "Framed view", "", R"HTML(
<p>The framed view shows the finished piece as stitches, in a frame and on a wall, so that you can
try mount colours and mouldings before you stitch.</p>
<h2>See it framed</h2>
<ol>
<li>Choose <span class="menu">View &gt; Framed View</span>.</li>
<li>Pick a frame, a mount colour and its width, and a wall.</li>
<li>Save the picture or print it from the window's buttons.</li>
</ol>
<p>The frames and walls are the pictures in the support folder
(<span class="menu">View &gt; Support Folder</span>, folders "frames" and "walls"); you can add
your own.</p>
)HTML"},

    {"motif", "Motifs", "", R"HTML(
<p>Motifs are small saved designs: flowers, hearts, geometric shapes, or parts of your own charts.
They are placed on a chart like a stamp.</p>
<h2>Place a motif</h2>
<ol>
<li>In the list at the top of the side panel, choose <b>Motifs</b>.</li>
<li>Open a folder and click a motif: it follows the pointer over the chart.</li>
<li>Click where it should go. Its threads are added to the palette.</li>
</ol>
<h2>Save your own</h2>
<ol>
<li>Select an area with the <b>Select</b> tool.</li>
<li>Choose <span class="menu">Edit &gt; Save Selected Area as a Motif...</span> (Ctrl+M) and give it a
name. It appears in the Motifs page from then on.</li>
</ol>
)HTML"},

    {"alphabet", "Alphabets and lettering", "", R"HTML(
<p>Letter sets write words in whole stitches or in backstitch, for samplers, names and dates.</p>
<h2>Write a word</h2>
<ol>
<li>In the list at the top of the side panel, choose <b>Alpha</b>, then a letter set.</li>
<li>Type the words, choose the spacing, and place the text on the chart with a click.</li>
</ol>
<p>The <b>Letters</b> tool of the tool bar writes with any font of your computer instead.
<span class="menu">File &gt; New Alphabet...</span> starts a letter set of your own: draw each letter
in its place on the sheet, then save it.</p>
)HTML"},

    {"clipboard", "Clipboard", "", R"HTML(
<p>The program keeps your recent copies, so that an earlier selection can be pasted again after you
copied something else.</p>
<h2>Paste an earlier copy</h2>
<ol>
<li>In the list at the top of the side panel, choose <b>Clipboards</b>.</li>
<li>The recent copies are shown as small pictures, the newest first. Click one: it follows the
pointer.</li>
<li>Click on the chart to paste it.</li>
</ol>
<p>The copies are kept in the recent clips folder
(<span class="menu">View &gt; Recent Clips Folder</span>); how many are kept is a preference.</p>
)HTML"},

    {"layers", "Layers", "", R"HTML(
<p>Layers keep parts of a design apart: a lettering layer, a picture to trace, a variation you can
switch on and off. Stitches on a layer lie over the chart without changing it until you merge
them.</p>
<h2>Work with layers</h2>
<ol>
<li>In the list at the top of the side panel, choose <b>Layers</b>. The panel lists the chart's
layers.</li>
<li>Make a layer by pasting with <span class="menu">Edit &gt; Paste as Layer</span> (Ctrl+L), or
with <span class="menu">Insert &gt; Insert a picture</span>.</li>
<li>Each row of the list is one layer, with a small picture of it and a strip of icons; the line
above the list names the icon under the pointer: <b>Visible</b> shows or hides the layer,
<b>Transparency</b> lets the chart show through it, <b>Lock</b> keeps it from being changed,
<b>Merge / flatten</b> puts its stitches into the chart, <b>Delete</b> removes it.</li>
<li>Drag a row up or down to put the layer above or below the others.</li>
</ol>
<p>Hidden layers are left out of prints and PDF books; shown ones are printed with the chart.</p>
)HTML"},
};

// The "How to?" guides: the tasks a new user looks for, each pointing at its page.
struct HowTo {
    // The words a reader sees in the list, phrased as something to do and not as the name of a
    // feature, which is why they differ from the title of the page they lead to: "Know how many
    // skeins to buy" leads to "Thread estimate". It is plain text like a title. One entry contains
    // an apostrophe ("Change the program's settings"), so markup that puts the text in a
    // single-quoted attribute would have to escape it.
    const char* task;
    // Must equal the name of a row in kHelpTopics, letter for letter, and is the bare key:
    // "print", not "print.html" and not "%UP%print.html". Being a string and not a pointer to the
    // row, it still compiles when the topic is renamed or removed, and the entry then leads
    // nowhere. Look the row up by comparing the characters, since the two literals may have
    // different addresses.
    const char* page;
};

// The order is that of the list and has nothing to do with the order of kHelpTopics, so never pair
// the two by index: entry 0 here is "launch", while topic 0 is "print" and "launch" is topic 3. At
// present each topic is named by exactly one task, twenty of each, so a new page needs a row here
// as well if it is to be found from this list. Nothing in the types demands that balance: two
// tasks could share a page, and a topic without a task would compile. As above, the size follows
// from the rows and there is no end marker.
inline constexpr HowTo kHowTos[] = {
    {"Start a new chart, or open a sample", "launch"},
    {"Print a chart on paper", "print"},
    {"Make a PDF pattern book to share", "pdf"},
    {"Turn a photograph or drawing into a chart", "import"},
    {"Add, change or remove threads", "palette"},
    {"Replace one thread with another", "search"},
    {"Draw stitches, backstitch and knots", "toolbar"},
    {"Fill an area with one colour", "fill"},
    {"Copy, move and repeat part of a design", "copy"},
    {"Place a motif", "motif"},
    {"Write words and names", "alphabet"},
    {"Trace over a picture", "onion"},
    {"Know how many skeins to buy", "estimate"},
    {"Change the symbol of a thread", "symbol"},
    {"See the finished piece in a frame", "frame"},
    {"Write crochet instructions", "crochet"},
    {"Keep parts of a design on layers", "layers"},
    {"Count with centre lines, rulers and guides", "guides"},
    {"Paste an earlier copy again", "clipboard"},
    {"Change the program's settings", "prefs"},
};
