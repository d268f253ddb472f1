/*
 * Shows the data source's rows while keeping cells only for those in sight. measure asks for
 * counts, titles and heights and stores where each row starts; layoutSubviews, requested by every
 * scroll move, tiles cells from those positions and sends the ones out of sight to a pool for
 * reuse. Touches become taps, scrolls or offers to delete. Row changes are gathered, checked
 * against the counts before and after, and only then shown by moving cells. What reads sections_
 * relies on a measure having come first.
 */
#include "platform/ui/UITableView.h"

#include <algorithm>
#include <set>

#include "platform/foundation/NamedException.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/CGContext.h"
#include "platform/ui/UITouch.h"

namespace {

const UIColor kSeparatorColor = UIColor::colorWithRGB(224, 224, 224);
const UIColor kSectionHeaderColor = UIColor::colorWithRGB(144, 159, 171);
// How far a finger must go sideways, more than up or down, before a row offers "Delete".
constexpr double kSwipeDistance = 12;

NamedException outOfRange(const NSIndexPath& indexPath) {
    return NamedException("NSRangeException", "Row " + textForm(indexPath) + " is not in the table");
}

// Words the mismatch that checkUpdate finds, with the four numbers it compared.
std::string countsReason(int section, int before, int after, int inserted, int deleted) {
    return "Invalid update: invalid number of rows in section " + std::to_string(section) +
           ". The number of rows contained in an existing section after the update (" +
           std::to_string(after) +
           ") must be equal to the number of rows contained in that section before the update (" +
           std::to_string(before) +
           "), plus or minus the number of rows inserted or deleted from that section (" +
           std::to_string(inserted) + " inserted, " + std::to_string(deleted) + " deleted).";
}

// Where a row's cell goes to, or comes from, when it leaves or arrives with an animation.
CGRect offstageFrame(CGRect frame, UITableViewRowAnimation animation) {
    // For a row of 320 by 44 at y 88, left gives x -320 and top gives y 44. A fading row stays
    // where it is, since its change is in the alpha that the callers set.
    switch (animation) {
        case UITableViewRowAnimation::left:
            frame.origin.x -= frame.size.width;
            break;
        case UITableViewRowAnimation::right:
            frame.origin.x += frame.size.width;
            break;
        case UITableViewRowAnimation::top:
            frame.origin.y -= frame.size.height;
            break;
        case UITableViewRowAnimation::bottom:
            frame.origin.y += frame.size.height;
            break;
        case UITableViewRowAnimation::fade:
        case UITableViewRowAnimation::none:
            break;
    }
    return frame;
}

}  // namespace

UITableView::UITableView(const CGRect& frame, UITableViewStyle style) : UIScrollView(frame), style_(style) {
    setBackgroundColor(UIColor::whiteColor());
}

UITableView::~UITableView() = default;

void UITableView::setRowHeight(double height) {
    rowHeight_ = height;
    // Marked rather than measured at once: several changes in a row cost one measure, at the next
    // layout or geometry question.
    measured_ = false;
    setNeedsLayout();
}

void UITableView::setDataSource(const std::shared_ptr<UITableViewDataSource>& source) {
    dataSource_ = source;
    measured_ = false;
    setNeedsLayout();
}

void UITableView::setDelegate(const std::shared_ptr<UITableViewDelegate>& delegate) {
    tableDelegate_ = delegate;
    // The same object also serves as the scroll view's delegate, so it hears of scrolling too. Row
    // heights may come from it, hence the new measure.
    UIScrollView::setDelegate(delegate);
    measured_ = false;
    setNeedsLayout();
}

void UITableView::setTableHeaderView(const std::shared_ptr<UIView>& view) {
    // Setting the same view again must not take it out.
    if (tableHeaderView_ && tableHeaderView_ != view) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = view;
    if (view) addSubview(view);
    measured_ = false;
    setNeedsLayout();
}

// Geometry.

void UITableView::measureIfNeeded() {
    if (!measured_) measure();
}

void UITableView::measure() {
    // Set before the data source is asked: a question it puts to the table while answering then
    // does not start a second measure inside this one.
    measured_ = true;
    sections_.clear();
    auto source = dataSource();
    // No data source means no sections, an unanswered count means one, and a negative count is
    // taken as none.
    const int sectionCount = source ? std::max(0, source->numberOfSectionsInTableView(*this).value_or(1)) : 0;
    double y = contentTop();
    for (int s = 0; s < sectionCount; ++s) {
        Section section;
        section.top = y;
        section.title = source->titleForHeaderInSection(*this, s);
        section.headerHeight = section.title && !section.title->empty() ? kSectionHeaderHeight : 0;
        y += section.headerHeight;
        section.rows = std::max(0, source->numberOfRowsInSection(*this, s));
        // One entry more than there are rows: two rows of 44 starting at 0 give 0, 44, 88. The
        // height of row r is then tops[r + 1] - tops[r], for the last row too.
        section.rowTops.reserve(section.rows + 1);
        for (int r = 0; r < section.rows; ++r) {
            section.rowTops.push_back(y);
            y += heightOfRow(NSIndexPath::indexPathForRow(r, s));
        }
        // The bottom of the section. An empty section has just this entry.
        section.rowTops.push_back(y);
        sections_.push_back(std::move(section));
    }
    // As wide as the view itself, so without side insets a finger has nothing to move sideways.
    setContentSize(CGSizeMake(bounds().size.width, y));
}

// The delegate's answer counts for this row alone; without a delegate or an answer it is the
// table's common height.
double UITableView::heightOfRow(const NSIndexPath& indexPath) {
    auto watcher = tableDelegate();
    if (!watcher) return rowHeight_;
    return watcher->heightForRowAtIndexPath(*this, indexPath).value_or(rowHeight_);
}

// Read while measuring, so a header view that changes its height moves the rows only after another
// measure.
double UITableView::contentTop() const {
    return tableHeaderView_ ? tableHeaderView_->frame().size.height : 0;
}

// Goes by the last measure, not by what the data source holds now. The section is tested first
// because it is used as an index right after.
bool UITableView::isValid(const NSIndexPath& indexPath) const {
    return indexPath.section >= 0 && indexPath.section < int(sections_.size()) && indexPath.row >= 0 &&
           indexPath.row < sections_[indexPath.section].rows;
}

int UITableView::numberOfSections() {
    measureIfNeeded();
    return int(sections_.size());
}

int UITableView::numberOfRowsInSection(int section) {
    measureIfNeeded();
    // An unknown section has no rows here, while a row rectangle for it is refused with an
    // exception.
    if (section < 0 || section >= int(sections_.size())) return 0;
    return sections_[section].rows;
}

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& indexPath) {
    measureIfNeeded();
    if (!isValid(indexPath)) throw outOfRange(indexPath);
    const auto& tops = sections_[indexPath.section].rowTops;
    return CGRectMake(0, tops[indexPath.row], bounds().size.width,
                      tops[indexPath.row + 1] - tops[indexPath.row]);
}

// Each row owns its top edge but not its bottom one. With tops 0, 44, 88 a y of 44 finds 88 as the
// first larger entry, at index 2, so the row is 1. Section headers, the header view and the space
// below the rows give no row, and x is not looked at.
std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point) {
    measureIfNeeded();
    for (int s = 0; s < int(sections_.size()); ++s) {
        const auto& tops = sections_[s].rowTops;
        if (sections_[s].rows == 0 || point.y < tops.front() || point.y >= tops.back()) continue;
        const auto below = std::upper_bound(tops.begin(), tops.end(), point.y);
        return NSIndexPath::indexPathForRow(int(below - tops.begin()) - 1, s);
    }
    return std::nullopt;
}

// Cells.

void UITableView::reloadData() {
    // Has to come while the cells are still listed by path, since the offering cell is found that
    // way.
    hideDeleteConfirmation();
    enqueueAllCells();
    // The old path may mean another row in the new data, so the selection is not carried over.
    selected_.reset();
    measure();
    setNeedsLayout();
    layoutIfNeeded();
    setNeedsDisplay();
}

// Gives null when no cell waits under the identifier, and the data source has to make one. A cell
// taken from the pool is no longer in it, so it cannot be handed out twice.
std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier) {
    auto waiting = reusable_.find(identifier);
    if (waiting == reusable_.end() || waiting->second.empty()) return nullptr;
    auto cell = std::move(waiting->second.back());
    waiting->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

// Only rows that are tiled have a cell; for others, even valid ones, this is null.
std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(const NSIndexPath& indexPath) const {
    auto found = visible_.find(indexPath);
    return found == visible_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() const {
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    // The map is sorted by path, so the cells come from top to bottom, in the same order as
    // indexPathsForVisibleRows.
    for (const auto& [path, cell] : visible_) cells.push_back(cell);
    return cells;
}

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows() const {
    std::vector<NSIndexPath> paths;
    for (const auto& [path, cell] : visible_) paths.push_back(path);
    return paths;
}

// Compares the objects themselves. A cell that has scrolled away or was deleted has no path, which
// the callers take as a reason to do nothing.
std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell& cell) const {
    for (const auto& [path, shown] : visible_) {
        if (shown.get() == &cell) return path;
    }
    return std::nullopt;
}

void UITableView::enqueue(const std::shared_ptr<UITableViewCell>& cell) {
    cell->removeFromSuperview();
    // A cell that faded out comes here with alpha 0 and would be invisible in its next row.
    cell->setAlpha(1);
    // Without an identifier no one could ask for it again, so the pool does not keep it.
    if (cell->reuseIdentifier().empty()) return;
    reusable_[cell->reuseIdentifier()].push_back(cell);
}

void UITableView::enqueueAllCells() {
    for (const auto& [path, cell] : visible_) enqueue(cell);
    visible_.clear();
}

// Gets the cell from the data source and then sets the state that belongs to this row. The cell
// may have served another row before, so editing, highlight and selection are set even when they
// are off.
std::shared_ptr<UITableViewCell> UITableView::makeCell(const NSIndexPath& indexPath) {
    auto source = dataSource();
    auto cell = source->cellForRowAtIndexPath(*this, indexPath);
    if (!cell) {
        throw NamedException::internalInconsistency("The data source gave no cell for row " +
                                                    textForm(indexPath));
    }
    cell->setTableView(std::static_pointer_cast<UITableView>(sharedView()));
    if (auto watcher = tableDelegate()) {
        // Without an answer the accessory stays as the data source left it.
        if (auto accessory = watcher->accessoryTypeForRowWithIndexPath(*this, indexPath)) {
            cell->setAccessoryType(*accessory);
        }
    }
    cell->setEditingStyle(editingStyleOfRow(indexPath));
    cell->setEditing(editing_, false);
    cell->setHighlighted(false, false);
    // With nothing selected the comparison is false for every path.
    cell->setSelected(selected_ == indexPath, false);
    return cell;
}

void UITableView::placeCell(UITableViewCell& cell, const NSIndexPath& indexPath) {
    const auto& tops = sections_[indexPath.section].rowTops;
    const CGRect frame = CGRectMake(0, tops[indexPath.row], bounds().size.width,
                                    tops[indexPath.row + 1] - tops[indexPath.row]);
    // Most scroll moves leave a row where it was in the content, so its frame is not set again.
    if (cell.frame() != frame) cell.setFrame(frame);
}

void UITableView::layoutSubviews() {
    // First, because the steps below read the sections it fills.
    measureIfNeeded();
    layOutHeaderView();
    tileRows();
    layOutSectionHeaders();
    // The separators of the empty rows below the last one are drawn by the table itself.
    const CGRect shown = bounds();
    if (shown.maxY() > contentSize().height) setNeedsDisplay();
}

// Works out which rows meet the visible bounds, releases the cells of the others, then makes and
// places what is needed. Calling it again without a change makes no new cells.
void UITableView::tileRows() {
    const CGRect shown = bounds();
    const double top = shown.minY();
    const double bottom = shown.maxY();
    std::vector<NSIndexPath> wanted;
    for (int s = 0; s < int(sections_.size()); ++s) {
        const auto& tops = sections_[s].rowTops;
        // A section that only touches an edge of the visible part shows nothing.
        if (sections_[s].rows == 0 || tops.back() <= top || tops.front() >= bottom) continue;
        // The last row starting at or above the top edge: with tops 0, 44, 88, 132 and the edge at
        // 50, the first larger entry is at index 2, so row 1 is first. A section that starts below
        // the edge gives -1, which the loop raises to 0.
        int row = int(std::upper_bound(tops.begin(), tops.end(), top) - tops.begin()) - 1;
        for (row = std::max(row, 0); row < sections_[s].rows && tops[row] < bottom; ++row) {
            wanted.push_back(NSIndexPath::indexPathForRow(row, s));
        }
    }
    // Cells of rows that went away wait first, so the rows coming in can take them.
    for (auto it = visible_.begin(); it != visible_.end();) {
        // The search needs sorted paths, and they are: the loops above add them by section and
        // then by row.
        if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            ++it;
            continue;
        }
        // A row that leaves takes its offer to delete with it, so the stored path does not outlive
        // the cell.
        if (confirmingDelete_ == it->first) confirmingDelete_.reset();
        enqueue(it->second);
        // Erasing gives the next position, so the loop must not advance by itself here.
        it = visible_.erase(it);
    }
    for (const auto& path : wanted) {
        auto shown = visible_.find(path);
        if (shown == visible_.end()) {
            shown = visible_.emplace(path, makeCell(path)).first;
            // At the back, so a new cell does not cover section headers or other subviews.
            insertSubviewAtIndex(shown->second, 0);
        }
        // Cells that stayed are placed as well, since a new measure may have moved their rows.
        placeCell(*shown->second, path);
    }
}

void UITableView::layOutHeaderView() {
    if (!tableHeaderView_) return;
    CGRect frame = tableHeaderView_->frame();
    // Only the position and the width are imposed; the height is the view's own, and the rows
    // start below it.
    frame.origin = CGPointZero;
    frame.size.width = bounds().size.width;
    if (tableHeaderView_->frame() != frame) tableHeaderView_->setFrame(frame);
}

// The labels are used again in order, one for each section with a title, and the rest are taken
// away. Going from five titled sections to three gives the first three new texts and frames and
// removes two.
void UITableView::layOutSectionHeaders() {
    size_t used = 0;
    for (const auto& section : sections_) {
        if (section.headerHeight <= 0) continue;
        if (used == sectionHeaders_.size()) {
            auto header = std::make_shared<UILabel>();
            header->setBackgroundColor(kSectionHeaderColor);
            header->setTextColor(UIColor::whiteColor());
            header->setShadowColor(UIColor::colorWithWhite(0, 0.4));
            header->setShadowOffset(CGSizeMake(0, 1));
            header->setFont(UIFont::boldSystemFontOfSize(18));
            sectionHeaders_.push_back(header);
        }
        const auto& header = sectionHeaders_[used++];
        header->setText("  " + *section.title);
        header->setFrame(CGRectMake(0, section.top, bounds().size.width, section.headerHeight));
        if (header->superview().get() != this) addSubview(header);
    }
    while (sectionHeaders_.size() > used) {
        sectionHeaders_.back()->removeFromSuperview();
        sectionHeaders_.pop_back();
    }
}

void UITableView::drawRect(const CGRect&) {
    const CGRect shown = bounds();
    const double end = contentSize().height;
    // A row height of 0 would also keep the loop below from ever advancing.
    if (shown.maxY() <= end || rowHeight_ <= 0) return;
    CGContext& context = *UIGraphicsGetCurrentContext();
    context.setFillColor(kSeparatorColor);
    // Each line is the last point of an empty row: with the content ending at 100 and rows of 44
    // they lie at 143, 187 and so on.
    for (double y = end + rowHeight_ - 1; y < shown.maxY(); y += rowHeight_) {
        if (y >= shown.minY()) context.fillRect(CGRectMake(0, y, shown.size.width, 1));
    }
}

// Selection and scrolling.

void UITableView::selectRowAtIndexPath(const std::optional<NSIndexPath>& indexPath, bool animated,
                                       UITableViewScrollPosition position) {
    measureIfNeeded();
    // Refused before anything changes, so the former selection stands.
    if (indexPath && !isValid(*indexPath)) throw outOfRange(*indexPath);
    if (selected_) {
        if (auto cell = cellForRowAtIndexPath(*selected_)) cell->setSelected(false, animated);
    }
    // Stored even when the row has no cell now; makeCell marks the cell once the row comes into
    // sight.
    selected_ = indexPath;
    // No path means just clearing the selection.
    if (!indexPath) return;
    if (auto cell = cellForRowAtIndexPath(*indexPath)) cell->setSelected(true, animated);
    if (position != UITableViewScrollPosition::none) scrollToRowAtIndexPath(*indexPath, position, animated);
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated) {
    // Asking for a row that is not the selected one leaves the selection alone.
    if (selected_ != indexPath) return;
    selected_.reset();
    if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(false, animated);
}

void UITableView::scrollToRowAtIndexPath(const NSIndexPath& indexPath, UITableViewScrollPosition position,
                                         bool animated) {
    // Also refuses a row that is not in the table.
    const CGRect row = rectForRowAtIndexPath(indexPath);
    const CGRect shown = bounds();
    double y = shown.origin.y;
    switch (position) {
        case UITableViewScrollPosition::top:
            y = row.minY();
            break;
        case UITableViewScrollPosition::middle:
            // A row from 440 to 484 in a view 460 high has its middle at 462, so the offset is 462
            // - 230 = 232.
            y = row.midY() - shown.size.height / 2;
            break;
        case UITableViewScrollPosition::bottom:
            y = row.maxY() - shown.size.height;
            break;
        case UITableViewScrollPosition::none:
            // Only as far as it takes to show the whole row.
            if (row.minY() < shown.minY()) {
                y = row.minY();
            } else if (row.maxY() > shown.maxY()) {
                y = row.maxY() - shown.size.height;
            }
            break;
    }
    // An offset set by code is taken as given, so it is held within the edges here. A row near the
    // end may therefore stop short of the top.
    y = std::clamp(y, smallestContentOffset().y, largestContentOffset().y);
    setContentOffset(CGPointMake(shown.origin.x, y), animated);
}

// Editing.

UITableViewCellEditingStyle UITableView::editingStyleOfRow(const NSIndexPath& indexPath) {
    auto source = dataSource();
    if (source && !source->canEditRowAtIndexPath(*this, indexPath).value_or(true)) {
        return UITableViewCellEditingStyle::none;
    }
    auto watcher = tableDelegate();
    if (!watcher) return UITableViewCellEditingStyle::deleteStyle;
    return watcher->editingStyleForRowAtIndexPath(*this, indexPath)
        .value_or(UITableViewCellEditingStyle::deleteStyle);
}

// The offer is made only when the data source says it takes the deletion, since the table removes
// nothing by itself.
bool UITableView::canSwipeToDelete(const NSIndexPath& indexPath) {
    auto source = dataSource();
    return !editing_ && source && source->answersCommitEditingStyle() &&
           editingStyleOfRow(indexPath) == UITableViewCellEditingStyle::deleteStyle;
}

void UITableView::setEditing(bool editing, bool animated) {
    hideDeleteConfirmation();
    editing_ = editing;
    // Only rows in sight have cells to change; the others take up the mode in makeCell when they
    // are tiled.
    for (const auto& [path, cell] : visible_) {
        cell->setEditingStyle(editingStyleOfRow(path));
        cell->setEditing(editing, animated);
    }
}

void UITableView::hideDeleteConfirmation() {
    if (!confirmingDelete_) return;
    // The row may have no cell any more; the stored path is dropped all the same.
    if (auto cell = cellForRowAtIndexPath(*confirmingDelete_)) cell->setShowingDeleteConfirmation(false);
    confirmingDelete_.reset();
}

void UITableView::deleteControlTapped(UITableViewCell& cell) {
    const auto path = indexPathForCell(cell);
    if (!path) return;
    // Puts away the offer on another row first, so at most one row shows it.
    hideDeleteConfirmation();
    confirmingDelete_ = path;
    cell.setShowingDeleteConfirmation(true);
}

void UITableView::deleteConfirmed(UITableViewCell& cell) {
    const auto path = indexPathForCell(cell);
    hideDeleteConfirmation();
    auto source = dataSource();
    // The table only reports the choice. The row goes when the data source changes its data and
    // tells the table, for instance through deleteRowsAtIndexPaths.
    if (path && source) source->commitEditingStyle(*this, UITableViewCellEditingStyle::deleteStyle, *path);
}

void UITableView::accessoryTapped(UITableViewCell& cell) {
    const auto path = indexPathForCell(cell);
    auto watcher = tableDelegate();
    if (path && watcher) watcher->accessoryButtonTappedForRowWithIndexPath(*this, *path);
}

// Touches: a tap selects a row, a drag scrolls, a sideways swipe offers "Delete".

void UITableView::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    // Comes first because it stops a running scroll animation; the row under the finger is then
    // looked up in content that stands still.
    UIScrollView::touchesBegan(touches, event);
    if (touches.empty()) return;
    swiped_ = false;
    touchedRow_.reset();
    // A touch anywhere but on the "Delete" button puts the button away and does nothing else.
    touchDismissedConfirmation_ = confirmingDelete_.has_value();
    if (touchDismissedConfirmation_) {
        hideDeleteConfirmation();
        return;
    }
    // In window coordinates, so that scrolling the content does not change the measured distance.
    touchStart_ = touches.front()->locationInView(nullptr);
    touchedRow_ = indexPathForRowAtPoint(touches.front()->locationInView(this));
    // While editing the row is remembered but not highlighted, since a tap then selects nothing.
    if (!touchedRow_ || editing_) return;
    if (auto cell = cellForRowAtIndexPath(*touchedRow_)) cell->setHighlighted(true, false);
}

void UITableView::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (touches.empty() || touchDismissedConfirmation_ || swiped_) return;
    const CGPoint now = touches.front()->locationInView(nullptr);
    const double dx = now.x - touchStart_.x;
    const double dy = now.y - touchStart_.y;
    if (touchedRow_ && !isDragging() && std::abs(dx) >= kSwipeDistance && std::abs(dx) > 2 * std::abs(dy) &&
        canSwipeToDelete(*touchedRow_)) {
        // From here on this finger no longer scrolls, and lifting it does not count as a tap.
        swiped_ = true;
        if (auto cell = cellForRowAtIndexPath(*touchedRow_)) {
            cell->setHighlighted(false, false);
            deleteControlTapped(*cell);
        }
        return;
    }
    UIScrollView::touchesMoved(touches, event);
    if (isDragging() && touchedRow_) {
        if (auto cell = cellForRowAtIndexPath(*touchedRow_)) cell->setHighlighted(false, false);
        // Once the content is being dragged the row is let go, so lifting the finger over it
        // selects nothing.
        touchedRow_.reset();
    }
}

void UITableView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    // Read before the scroll view ends the touch, which clears it.
    const bool dragged = isDragging();
    UIScrollView::touchesEnded(touches, event);
    const auto row = touchedRow_;
    const bool tapped = !dragged && !swiped_ && !touchDismissedConfirmation_ && row && !touches.empty();
    // The touch's state is cleared before the delegate can be called, and the copies above are
    // used from here on.
    touchedRow_.reset();
    swiped_ = false;
    touchDismissedConfirmation_ = false;
    if (!tapped) return;
    // The finger must lift over the row it came down on; sliding to a neighbour cancels the tap.
    const CGPoint point = touches.front()->locationInView(this);
    // The row may have gone while the finger was down.
    if (!isValid(*row) || indexPathForRowAtPoint(point) != row) return;
    if (auto cell = cellForRowAtIndexPath(*row)) {
        cell->setHighlighted(false, false);
        if (editing_) {
            // While editing, a tap counts only in the indent at the left of a row that can be
            // deleted, and it opens the offer instead of deleting. Elsewhere it does nothing.
            if (point.x < UITableViewCell::kEditingIndent &&
                cell->editingStyle() == UITableViewCellEditingStyle::deleteStyle) {
                deleteControlTapped(*cell);
            }
            return;
        }
    }
    tapRow(*row);
}

// Takes the highlight back and forgets the row, so a cancelled touch never selects.
void UITableView::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    UIScrollView::touchesCancelled(touches, event);
    if (touchedRow_) {
        if (auto cell = cellForRowAtIndexPath(*touchedRow_)) cell->setHighlighted(false, false);
    }
    touchedRow_.reset();
    swiped_ = false;
    touchDismissedConfirmation_ = false;
}

// The delegate may put another row in place of the tapped one; without an answer the tapped row
// stands. The result is checked again, since that call may have named a row outside the table or
// changed the rows.
void UITableView::tapRow(const NSIndexPath& indexPath) {
    auto watcher = tableDelegate();
    std::optional<NSIndexPath> chosen = indexPath;
    if (watcher) {
        if (auto answer = watcher->willSelectRowAtIndexPath(*this, indexPath)) chosen = *answer;
    }
    if (!chosen || !isValid(*chosen)) return;
    // Without a scroll position a tap leaves the content where it is. The delegate is told
    // afterwards, so it already finds the row selected.
    selectRowAtIndexPath(chosen, false, UITableViewScrollPosition::none);
    if (watcher) watcher->didSelectRowAtIndexPath(*this, *chosen);
}

// Updates.

void UITableView::beginUpdates() {
    // Updates nest, and only the outermost end applies them. Each insert or delete opens a pair of
    // its own, so it takes effect at once when alone and waits when inside a larger batch.
    ++updateDepth_;
}

void UITableView::endUpdates() {
    // An end without a begin is ignored; it must not take the depth below zero.
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0) return;
    // Taken out first: an update that throws leaves nothing behind for the next one.
    const PendingUpdate update = std::move(pending_);
    pending_ = {};
    applyUpdate(update);
}

void UITableView::insertRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                         UITableViewRowAnimation animation) {
    beginUpdates();
    pending_.inserted.insert(pending_.inserted.end(), indexPaths.begin(), indexPaths.end());
    // One animation serves all the rows inserted in a batch: the last one given.
    pending_.insertAnimation = animation;
    endUpdates();
}

void UITableView::deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                         UITableViewRowAnimation animation) {
    beginUpdates();
    // These paths count rows as they were before the batch, while inserted ones count them as they
    // will be after it.
    pending_.deleted.insert(pending_.deleted.end(), indexPaths.begin(), indexPaths.end());
    pending_.deleteAnimation = animation;
    endUpdates();
}

// Throws unless the changes explain exactly how the old counts became the new ones. It changes
// nothing itself, so a refused update leaves cells and measures as they were.
void UITableView::checkUpdate(const PendingUpdate& update, const std::vector<int>& newCounts) const {
    // Rows can come and go, but the number of sections has to stay the same.
    if (newCounts.size() != sections_.size()) {
        throw NamedException::internalInconsistency(
            "Invalid update: invalid number of sections. The number of sections after the update (" +
            std::to_string(newCounts.size()) + ") must be equal to the number before the update (" +
            std::to_string(sections_.size()) + ").");
    }
    for (const auto& path : update.deleted) {
        if (path.section < 0 || path.section >= int(sections_.size()) || path.row < 0 ||
            path.row >= sections_[path.section].rows) {
            throw NamedException::internalInconsistency("attempt to delete row " + std::to_string(path.row) +
                                                        " from section " + std::to_string(path.section) +
                                                        " which holds fewer rows before the update");
        }
    }
    for (const auto& path : update.inserted) {
        if (path.section < 0 || path.section >= int(newCounts.size()) || path.row < 0 ||
            path.row >= newCounts[path.section]) {
            throw NamedException::internalInconsistency("attempt to insert row " + std::to_string(path.row) +
                                                        " into section " + std::to_string(path.section) +
                                                        " which holds fewer rows after the update");
        }
    }
    for (int s = 0; s < int(sections_.size()); ++s) {
        const auto inSection = [s](const NSIndexPath& path) { return path.section == s; };
        const int inserted = int(std::count_if(update.inserted.begin(), update.inserted.end(), inSection));
        const int deleted = int(std::count_if(update.deleted.begin(), update.deleted.end(), inSection));
        const int before = sections_[s].rows;
        // With 5 rows before, 2 inserted and 1 deleted, the data source must now report 6.
        if (newCounts[s] != before + inserted - deleted) {
            throw NamedException::internalInconsistency(
                countsReason(s, before, newCounts[s], inserted, deleted));
        }
    }
}

void UITableView::applyUpdate(const PendingUpdate& request) {
    auto source = dataSource();
    if (!measured_ || !source) {
        // Nothing was shown yet, so there is nothing to move: what the data source holds now is the start.
        reloadData();
        return;
    }
    PendingUpdate update = request;
    // Sorted for the binary searches below, and a path named twice counts once, which the check of
    // the counts depends on.
    for (auto* paths : {&update.inserted, &update.deleted}) {
        std::sort(paths->begin(), paths->end());
        paths->erase(std::unique(paths->begin(), paths->end()), paths->end());
    }
    // Asked for separately from measure, because sections_ must still hold the old counts for the
    // check.
    std::vector<int> newCounts(std::max(0, source->numberOfSectionsInTableView(*this).value_or(1)));
    for (int s = 0; s < int(newCounts.size()); ++s)
        newCounts[s] = std::max(0, source->numberOfRowsInSection(*this, s));
    checkUpdate(update, newCounts);

    // Done while the stored path still means the old row and finds its cell.
    hideDeleteConfirmation();
    // Where each old row goes: deleted rows go nowhere, the rest close up around the inserted ones.
    const auto newPathOf = [&](const NSIndexPath& old) -> std::optional<NSIndexPath> {
        if (std::binary_search(update.deleted.begin(), update.deleted.end(), old)) return std::nullopt;
        int survivorsBefore =
            old.row -
            int(std::count_if(update.deleted.begin(), update.deleted.end(), [&](const NSIndexPath& p) {
                return p.section == old.section && p.row < old.row;
            }));
        // Walks the new rows, skipping the inserted ones, until as many places have passed as
        // there are surviving rows before this one. With row 1 deleted and row 0 inserted, old row
        // 3 has 2 survivors before it; row 0 is skipped, rows 1 and 2 go to them, and it lands on
        // row 3.
        int row = 0;
        for (;; ++row) {
            if (std::binary_search(update.inserted.begin(), update.inserted.end(),
                                   NSIndexPath::indexPathForRow(row, old.section))) {
                continue;
            }
            if (survivorsBefore-- == 0) break;
        }
        return NSIndexPath::indexPathForRow(row, old.section);
    };
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> moved;
    std::vector<std::shared_ptr<UITableViewCell>> leaving;
    for (auto& [path, cell] : visible_) {
        if (auto to = newPathOf(path)) {
            moved[*to] = std::move(cell);
        } else {
            leaving.push_back(std::move(cell));
        }
    }
    visible_ = std::move(moved);
    // The selection follows its row to the new place and ends if the row was deleted.
    if (selected_) selected_ = newPathOf(*selected_);

    // From here the cells, the selection and the measures all speak of the rows after the update.
    measure();
    // The rows that come in are made where they end up, in their starting state; then everything moves
    // together to where it belongs.
    const bool animated = update.insertAnimation != UITableViewRowAnimation::none ||
                          update.deleteAnimation != UITableViewRowAnimation::none;
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> survivors = visible_;
    std::map<NSIndexPath, CGRect> survivorFrames;
    // Noted before tiling, which moves these cells straight to their final frames.
    for (const auto& [path, cell] : survivors) survivorFrames[path] = cell->frame();
    tileRows();
    std::vector<std::pair<std::shared_ptr<UITableViewCell>, CGRect>> arriving;
    for (const auto& [path, cell] : visible_) {
        // A cell that was already showing is put back to its old frame, so that it travels from
        // there. Its final frame is kept as the target.
        if (auto was = survivorFrames.find(path); was != survivorFrames.end()) {
            const CGRect target = cell->frame();
            cell->setFrame(was->second);
            arriving.emplace_back(cell, target);
            continue;
        }
        const CGRect target = cell->frame();
        // Neither moved nor inserted: a row that came into sight because others closed up. It is
        // simply there, without an animation.
        if (!std::binary_search(update.inserted.begin(), update.inserted.end(), path)) continue;
        if (update.insertAnimation == UITableViewRowAnimation::fade) cell->setAlpha(0);
        cell->setFrame(offstageFrame(target, update.insertAnimation));
        arriving.emplace_back(cell, target);
    }
    // Nothing will move over time, so the cells take their final frames now and the deleted ones
    // go straight to the pool.
    if (!animated) {
        for (const auto& [cell, target] : arriving) cell->setFrame(target);
        for (const auto& cell : leaving) enqueue(cell);
        return;
    }
    // Frames and alphas set until the commit belong to one animation, so arriving, moving and
    // leaving rows travel together.
    UIView::beginAnimations("UITableViewUpdate", nullptr);
    UIView::setAnimationDuration(kRowAnimationDuration);
    for (const auto& [cell, target] : arriving) {
        cell->setFrame(target);
        // Brings back the rows that started out transparent for a fade.
        cell->setAlpha(1);
    }
    animateRowsOut(leaving, update.deleteAnimation);
    UIView::commitAnimations();
}

void UITableView::animateRowsOut(const std::vector<std::shared_ptr<UITableViewCell>>& cells,
                                 UITableViewRowAnimation animation) {
    for (const auto& cell : cells) {
        if (animation == UITableViewRowAnimation::fade) cell->setAlpha(0);
        cell->setFrame(offstageFrame(cell->frame(), animation));
        // These cells are no longer in visible_, so they are listed here until their way out is
        // over.
        leaving_.push_back(cell);
    }
    if (cells.empty()) return;
    std::weak_ptr<UIView> weakSelf = sharedView();
    // The pool takes a cell off the table, so it has to wait as long as the animation lasts. The
    // timer keeps its own copy of the list, which lets another update add leaving rows meanwhile,
    // and it holds the table only weakly.
    RunLoop::main().scheduleTimer(kRowAnimationDuration, false, [weakSelf, cells](Timer&) {
        auto self = weakSelf.lock();
        if (!self) return;
        auto& table = static_cast<UITableView&>(*self);
        for (const auto& cell : cells) {
            std::erase(table.leaving_, cell);
            table.enqueue(cell);
        }
    });
}
