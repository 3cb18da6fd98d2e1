// Factories of the scrolling kinds: ScrollView, TableView (with rows written out in the file),
// TableViewCell, CollectionView and CollectionViewCell.
//
//   ScrollView:   "contentSize": [w, h], "contentInset": [top, left, bottom, right], "pagingEnabled",
//                 "scrollEnabled", "bounces", "showsHorizontalScrollIndicator",
//                 "showsVerticalScrollIndicator"
//   TableView:    the scroll view's keys, "style" (plain, grouped), "rowHeight", "sectionHeaderHeight",
//                 "sectionFooterHeight", "separatorStyle" (none, singleLine), "separatorColor",
//                 "allowsSelection", "allowsMultipleSelection", "allowsSelectionDuringEditing",
//                 "cellStyle" and "sections": [{"header", "footer", "rows": [{"text", "detail", "image",
//                 "accessory"}]}] for rows shown without a data source
//   TableViewCell: "reuseIdentifier", "style" (default, value1, value2, subtitle), "accessoryType" (none,
//                 disclosureIndicator, detailDisclosureButton, checkmark), "selectionStyle" (none, blue,
//                 gray, default), "text", "detailText", "image"; its subviews go into the content view
//   CollectionView: the scroll view's keys, "itemSize": [w, h], "minimumLineSpacing",
//                 "minimumInteritemSpacing", "sectionInset": [top, left, bottom, right], "scrollDirection"
//                 (vertical, horizontal), "allowsSelection", "allowsMultipleSelection"
//   CollectionViewCell: "reuseIdentifier"; its subviews go into the content view

#include "platform/ui/collections/CollectionView.h"
#include "platform/ui/interface/ControlKindGroups.h"
#include "platform/ui/tables/StaticTableContent.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

namespace ui {
namespace {

// Only keys that are present and well-typed change the view; absent keys leave its own defaults.
// ScrollView, TableView and CollectionView all call this, so their nodes accept and mark these
// keys as read.
void decodeScrollView(ScrollView& scroll, const InterfaceNode& node) {
  if (auto size = node.size("contentSize")) scroll.setContentSize(*size);
  if (auto insets = node.insets("contentInset")) scroll.setContentInset(*insets);
  if (auto paging = node.boolean("pagingEnabled")) scroll.setPagingEnabled(*paging);
  if (auto enabled = node.boolean("scrollEnabled")) scroll.setScrollEnabled(*enabled);
  if (auto bounces = node.boolean("bounces")) scroll.setBounces(*bounces);
  if (auto shows = node.boolean("showsHorizontalScrollIndicator"))
    scroll.setShowsHorizontalScrollIndicator(*shows);
  if (auto shows = node.boolean("showsVerticalScrollIndicator"))
    scroll.setShowsVerticalScrollIndicator(*shows);
}

// One word list serves both a table's "cellStyle" and a cell's "style". An unknown word is
// reported by choice() and reads as absent.
std::optional<TableViewCellStyle> cellStyle(const InterfaceNode& node, const std::string& key) {
  return node.choice<TableViewCellStyle>(key, {{"default", TableViewCellStyle::Default},
                                               {"value1", TableViewCellStyle::Value1},
                                               {"value2", TableViewCellStyle::Value2},
                                               {"subtitle", TableViewCellStyle::Subtitle}});
}

std::optional<TableViewCellAccessoryType> accessory(const InterfaceNode& node, const std::string& key) {
  return node.choice<TableViewCellAccessoryType>(
      key, {{"none", TableViewCellAccessoryType::None},
            {"disclosureIndicator", TableViewCellAccessoryType::DisclosureIndicator},
            {"detailDisclosureButton", TableViewCellAccessoryType::DetailDisclosureButton},
            {"checkmark", TableViewCellAccessoryType::Checkmark}});
}

// Builds the rows a table shows without a data source. The section and row nodes exist only in
// this function, so their misspelt keys are reported here, after all their reads.
std::shared_ptr<StaticTableContent> staticContent(const InterfaceNode& node) {
  std::vector<StaticTableContent::Section> sections;
  for (const InterfaceNode& sectionNode : node.list("sections")) {
    StaticTableContent::Section section;
    section.header = sectionNode.string("header");
    section.footer = sectionNode.string("footer");
    for (const InterfaceNode& rowNode : sectionNode.list("rows")) {
      StaticTableContent::Row row;
      row.text = rowNode.string("text").value_or("");
      row.detail = rowNode.string("detail").value_or("");
      // The has() check keeps the row's default image when the key is absent; image() is what
      // marks the key as read.
      if (rowNode.has("image")) row.image = rowNode.image("image");
      // An absent or unknown accessory word falls back to None, so every row gets an accessory
      // type.
      row.accessory = accessory(rowNode, "accessory").value_or(TableViewCellAccessoryType::None);
      // Runs after every read of the row, so only keys that no line above asked for remain.
      for (const std::string& key : rowNode.unreadKeys()) rowNode.report("unknown key \"" + key + "\"");
      section.rows.push_back(std::move(row));
    }
    for (const std::string& key : sectionNode.unreadKeys()) sectionNode.report("unknown key \"" + key + "\"");
    sections.push_back(std::move(section));
  }
  // "cellStyle" is read on the table node itself, so it counts as read there; when absent, the
  // style is Default.
  return std::make_shared<StaticTableContent>(
      std::move(sections), cellStyle(node, "cellStyle").value_or(TableViewCellStyle::Default));
}

// The table style is passed to the constructor, so it is read first; absent or unknown gives
// Plain.
std::shared_ptr<View> makeTableView(const InterfaceNode& node, InterfaceContext&) {
  auto style = node.choice<TableViewStyle>(
      "style", {{"plain", TableViewStyle::Plain}, {"grouped", TableViewStyle::Grouped}});
  auto table = std::make_shared<TableView>(Rect{}, style.value_or(TableViewStyle::Plain));
  // Scroll keys are applied after construction, on the same node, so a table accepts every scroll
  // view key.
  decodeScrollView(*table, node);
  if (auto height = node.number("rowHeight")) table->setRowHeight(*height);
  if (auto height = node.number("sectionHeaderHeight")) table->setSectionHeaderHeight(*height);
  if (auto height = node.number("sectionFooterHeight")) table->setSectionFooterHeight(*height);
  if (auto separator = node.choice<TableViewCellSeparatorStyle>(
          "separatorStyle", {{"none", TableViewCellSeparatorStyle::None},
                             {"singleLine", TableViewCellSeparatorStyle::SingleLine}})) {
    table->setSeparatorStyle(*separator);
  }
  if (auto color = node.color("separatorColor")) table->setSeparatorColor(*color);
  if (auto allows = node.boolean("allowsSelection")) table->setAllowsSelection(*allows);
  if (auto allows = node.boolean("allowsMultipleSelection")) table->setAllowsMultipleSelection(*allows);
  if (auto allows = node.boolean("allowsSelectionDuringEditing"))
    table->setAllowsSelectionDuringEditing(*allows);
  // Static content is installed only when the file names "sections" or "cellStyle", so a table fed
  // by a data source gets none. A file with only "cellStyle" gets content with no sections.
  if (node.has("sections") || node.has("cellStyle")) table->setStaticContent(staticContent(node));
  return table;
}

// When viewOfKind gives no cell, the function returns at once and none of the cell keys below are
// read.
void decodeTableViewCell(View& view, const InterfaceNode& node, InterfaceContext&) {
  auto cell = viewOfKind<TableViewCell>(view, node, "TableViewCell");
  if (!cell) return;
  if (auto identifier = node.string("reuseIdentifier")) cell->setReuseIdentifier(*identifier);
  if (auto style = cellStyle(node, "style")) cell->setCellStyle(*style);
  if (auto type = accessory(node, "accessoryType")) cell->setAccessoryType(*type);
  if (auto style = node.choice<TableViewCellSelectionStyle>(
          "selectionStyle", {{"none", TableViewCellSelectionStyle::None},
                             {"blue", TableViewCellSelectionStyle::Blue},
                             {"gray", TableViewCellSelectionStyle::Gray},
                             {"default", TableViewCellSelectionStyle::Default}})) {
    cell->setSelectionStyle(*style);
  }
  if (auto text = node.string("text")) cell->textLabel()->setText(*text);
  // The key is read in every case, but its text is dropped when the cell has no detail label.
  if (auto detail = node.string("detailText"); detail && cell->detailTextLabel())
    cell->detailTextLabel()->setText(*detail);
  // Without the has() check, an absent key would set a nullptr image, because image() returns
  // nullptr for a missing key.
  if (node.has("image")) cell->imageView()->setImage(node.image("image"));
}

// The flow layout is filled first because the collection view takes it in its constructor; the
// scroll keys are applied afterwards.
std::shared_ptr<View> makeCollectionView(const InterfaceNode& node, InterfaceContext&) {
  auto layout = std::make_shared<CollectionViewFlowLayout>();
  if (auto size = node.size("itemSize")) layout->setItemSize(*size);
  if (auto spacing = node.number("minimumLineSpacing")) layout->setMinimumLineSpacing(*spacing);
  if (auto spacing = node.number("minimumInteritemSpacing")) layout->setMinimumInteritemSpacing(*spacing);
  if (auto insets = node.insets("sectionInset")) layout->setSectionInset(*insets);
  if (auto direction = node.choice<CollectionViewScrollDirection>(
          "scrollDirection", {{"vertical", CollectionViewScrollDirection::Vertical},
                              {"horizontal", CollectionViewScrollDirection::Horizontal}})) {
    layout->setScrollDirection(*direction);
  }
  auto collection = std::make_shared<CollectionView>(Rect{}, layout);
  decodeScrollView(*collection, node);
  if (auto allows = node.boolean("allowsSelection")) collection->setAllowsSelection(*allows);
  if (auto allows = node.boolean("allowsMultipleSelection")) collection->setAllowsMultipleSelection(*allows);
  return collection;
}

}  // namespace

// Kinds that build from the node, such as TableView and Toolbar, register a single maker taking
// the node and context. The others register a factory without a node plus a decoder applied to an
// existing view. The cell kinds add a function giving the view that their subviews go into.
void registerListKinds(InterfaceKinds& kinds) {
  kinds.add(
      "ScrollView", [] { return std::make_shared<ScrollView>(); },
      [](View& view, const InterfaceNode& node, InterfaceContext&) {
        if (auto scroll = viewOfKind<ScrollView>(view, node, "ScrollView")) decodeScrollView(*scroll, node);
      });
  kinds.add("TableView", makeTableView);
  kinds.add(
      "TableViewCell", [] { return std::make_shared<TableViewCell>(); }, decodeTableViewCell,
      [](View& view) -> View& {
        auto cell = dynamic_cast<TableViewCell*>(&view);
        return cell ? *cell->contentView() : view;
      });
  kinds.add("CollectionView", makeCollectionView);
  kinds.add(
      "CollectionViewCell", [] { return std::make_shared<CollectionViewCell>(); },
      [](View& view, const InterfaceNode& node, InterfaceContext&) {
        // Only "reuseIdentifier" is read; the cell's other keys are left to whatever handles views
        // in general.
        auto cell = viewOfKind<CollectionViewCell>(view, node, "CollectionViewCell");
        if (!cell) return;
        if (auto identifier = node.string("reuseIdentifier")) cell->setReuseIdentifier(*identifier);
      },
      [](View& view) -> View& {
        auto cell = dynamic_cast<CollectionViewCell*>(&view);
        return cell ? *cell->contentView() : view;
      });
}

}  // namespace ui
