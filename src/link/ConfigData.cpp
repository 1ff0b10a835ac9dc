/*
 * Holds four dress-up configurations as XML text compiled into the program and hands them out by
 * name or by number. In each of them a category ties three places together: its menu item gives
 * idx and store key, the preview items with the same idx give the clips, and the finished picture
 * lists those clips again with the store key. A change to a clip or key therefore has to be made
 * in all of these places. The texts are raw literals, so anything written between the delimiters
 * becomes part of the document.
 */
#include "link/ConfigData.h"

namespace links {

namespace {

// Four categories. An idx may occur more than once in the preview: idx 4 has both mc_4 and mc_4_1,
// and both clips stand under dress4_ in the finished picture. Preview paths are given below
// showMC, those of the finished picture in full.
constexpr std::string_view kConfig1 = R"(<config>
  <dressup>
    <menu path="leftMC">
      <item idx="1" init="7" name="menu_1" param="dress1_"/>
      <item idx="2" init="9" name="menu_2" param="dress2_"/>
      <item idx="3" init="7" name="menu_3" param="dress3_"/>
      <item idx="4" init="4" name="menu_4" param="dress4_"/>
    </menu>
    <btn_left path="leftMC.btn_left"/>
    <btn_right path="leftMC.btn_right"/>
    <cmenu path="leftMC"/>
    <cmenu_choose path="leftMC.innerMC"/>
    <show path="showMC">
      <item idx="1" path="mc_1"/>
      <item idx="2" path="mc_2"/>
      <item idx="3" path="mc_3"/>
      <item idx="4" path="mc_4"/>
      <item idx="4" path="mc_4_1"/>
    </show>
  </dressup>
  <show>
    <item path="showMC.mc_1" param="dress1_"/>
    <item path="showMC.mc_2" param="dress2_"/>
    <item path="showMC.mc_3" param="dress3_"/>
    <item path="showMC.mc_4" param="dress4_"/>
    <item path="showMC.mc_4_1" param="dress4_"/>
  </show>
</config>)";

// Five categories, of which the first and the last have two clips each: mc_1 with mc_1_1, and mc_5
// with mc_5_1.
constexpr std::string_view kConfig2 = R"(<config>
  <dressup>
    <menu path="leftMC">
      <item idx="1" init="1" name="menu_1" param="dress1_"/>
      <item idx="2" init="7" name="menu_2" param="dress2_"/>
      <item idx="3" init="9" name="menu_3" param="dress3_"/>
      <item idx="4" init="7" name="menu_4" param="dress4_"/>
      <item idx="5" init="4" name="menu_5" param="dress5_"/>
    </menu>
    <btn_left path="leftMC.btn_left"/>
    <btn_right path="leftMC.btn_right"/>
    <cmenu path="leftMC"/>
    <cmenu_choose path="leftMC.innerMC"/>
    <show path="showMC">
      <item idx="1" path="mc_1_1"/>
      <item idx="1" path="mc_1"/>
      <item idx="2" path="mc_2"/>
      <item idx="3" path="mc_3"/>
      <item idx="4" path="mc_4"/>
      <item idx="5" path="mc_5"/>
      <item idx="5" path="mc_5_1"/>
    </show>
  </dressup>
  <show>
    <item path="showMC.mc_1" param="dress1_"/>
    <item path="showMC.mc_1_1" param="dress1_"/>
    <item path="showMC.mc_2" param="dress2_"/>
    <item path="showMC.mc_3" param="dress3_"/>
    <item path="showMC.mc_4" param="dress4_"/>
    <item path="showMC.mc_5" param="dress5_"/>
    <item path="showMC.mc_5_1" param="dress5_"/>
  </show>
</config>)";

// Four categories; the clip of the second one lies a level deeper, so its path is mc_2.innerMC in
// the preview and showMC.mc_2.innerMC in the finished picture.
constexpr std::string_view kConfig3 = R"(<config>
  <dressup>
    <menu path="leftMC">
      <item idx="1" init="1" name="menu_1" param="dress1_"/>
      <item idx="2" init="7" name="menu_2" param="dress2_"/>
      <item idx="3" init="7" name="menu_3" param="dress3_"/>
      <item idx="4" init="4" name="menu_4" param="dress4_"/>
    </menu>
    <btn_left path="leftMC.btn_left"/>
    <btn_right path="leftMC.btn_right"/>
    <cmenu path="leftMC"/>
    <cmenu_choose path="leftMC.innerMC"/>
    <show path="showMC">
      <item idx="1" path="mc_1"/>
      <item idx="2" path="mc_2.innerMC"/>
      <item idx="3" path="mc_3"/>
      <item idx="4" path="mc_4"/>
      <item idx="4" path="mc_4_1"/>
    </show>
  </dressup>
  <show>
    <item path="showMC.mc_1" param="dress1_"/>
    <item path="showMC.mc_2.innerMC" param="dress2_"/>
    <item path="showMC.mc_3" param="dress3_"/>
    <item path="showMC.mc_4" param="dress4_"/>
    <item path="showMC.mc_4_1" param="dress4_"/>
  </show>
</config>)";

// Three categories, where idx and store key do not run in step: idx 2 uses dress3_ with mc_3, and
// idx 3 uses dress4_ with mc_4 and mc_4_1. The key has to be read from param, not built from idx.
constexpr std::string_view kConfig4 = R"(<config>
  <dressup>
    <menu path="leftMC">
      <item idx="1" init="1" name="menu_1" param="dress1_"/>
      <item idx="2" init="7" name="menu_2" param="dress3_"/>
      <item idx="3" init="4" name="menu_3" param="dress4_"/>
    </menu>
    <btn_left path="leftMC.btn_left"/>
    <btn_right path="leftMC.btn_right"/>
    <cmenu path="leftMC"/>
    <cmenu_choose path="leftMC.innerMC"/>
    <show path="showMC">
      <item idx="1" path="mc_1"/>
      <item idx="2" path="mc_3"/>
      <item idx="3" path="mc_4"/>
      <item idx="3" path="mc_4_1"/>
    </show>
  </dressup>
  <show>
    <item path="showMC.mc_1" param="dress1_"/>
    <item path="showMC.mc_3" param="dress3_"/>
    <item path="showMC.mc_4" param="dress4_"/>
    <item path="showMC.mc_4_1" param="dress4_"/>
  </show>
</config>)";

} // namespace

// The view points at a literal with static storage, so it stays valid for the whole run without a
// copy.
std::string_view ConfigData::get_dress_up_data() {
    return kConfig1;
}
std::string_view ConfigData::get_dress_up_data2() {
    return kConfig2;
}
std::string_view ConfigData::get_dress_up_data3() {
    return kConfig3;
}
std::string_view ConfigData::get_dress_up_data4() {
    return kConfig4;
}

std::string_view ConfigData::byNumber(int config) {
    switch (config) {
    case 2:
        return kConfig2;
    case 3:
        return kConfig3;
    case 4:
        return kConfig4;
    // 1 lands here as well as 0, 5 or a negative number, so the caller gets a full document for
    // any input.
    default:
        return kConfig1;
    }
}

} // namespace links
