#include "led_design/settings/WiringLayoutSelector.h"

#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/W_Image.h"
#include "led_design/settings/screen_layer_edit.h"
#include "led_design/settings/tool_controls.h"
#include "veru/function/callable_function.h"
#include "veru/nanoui/grid_layout.h"

#include <iterator>


namespace
{


   // By pattern index; written out so that every picture's name stands in the sources.
   constexpr const char * PATTERN_PICTURES[] =
   {
      "matter://res/s00.png", "matter://res/s01.png", "matter://res/s02.png", "matter://res/s03.png",
      "matter://res/s04.png", "matter://res/s05.png", "matter://res/s06.png", "matter://res/s07.png",
   };
   constexpr int PATTERN_COUNT = (int) std::size(PATTERN_PICTURES);
   constexpr int PICTURE_SIDE = 25;
   constexpr int SELECTOR_WIDTH = 400;
   constexpr int SELECTOR_HEIGHT = 500;


   // The power path has no pattern starting at the bottom right or running right to left first.
   bool power_has_pattern(int iPattern)
   {

      return iPattern == 0 || iPattern == 1 || iPattern == 4 || iPattern == 6;

   }


} // namespace


WiringLayoutSelector::WiringLayoutSelector(::nanoui::Widget * pwidgetParent, ::Global * pglobal, bool bPower) :
   ::nanoui::Widget(pwidgetParent),
   ::SettingsFromLayer(pglobal),
   m_bPower(bPower)
{

   m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::GridLayout(bPower ? 4 : 8, ::nanoui::e_alignment_middle, 0, 1));

   set_size({ SELECTOR_WIDTH, SELECTOR_HEIGHT });

   for (int iPattern = 0; iPattern < PATTERN_COUNT; iPattern++)
   {

      if (bPower && !power_has_pattern(iPattern))
      {

         continue;

      }

      auto pcheckbox = new_child < ::CheckboxWithFocus >(this, "");

      pcheckbox->m_strId.format("SnakeCheckbox%d", (int) m_checkboxa.size());

      m_checkboxa.push_back(pcheckbox);

      m_imagea.push_back(new_child < ::Halvern_VestrelPro::W_Image < PICTURE_SIDE, PICTURE_SIDE > >(this, PATTERN_PICTURES[iPattern]));

      m_iaPattern.push_back(iPattern);

      pcheckbox->m_callbackChange = ::function_of < void(bool) >([this, iPattern](bool) { on_choice(iPattern); });

   }

}


WiringLayoutSelector::~WiringLayoutSelector() = default;


int WiringLayoutSelector::choice_of_pattern(int iPattern) const
{

   for (size_t i = 0; i < m_iaPattern.size(); i++)
   {

      if (m_iaPattern[i] == iPattern)
      {

         return (int) i;

      }

   }

   return m_bPower ? 0 : -1;

}


void WiringLayoutSelector::update_from_layer(::boxes_layer * player)
{

   if (!player)
   {

      return;

   }

   int iChoice = choice_of_pattern(wiring_description(player, m_bPower ? e_wiring_path_power : e_wiring_path_data).m_iMode);

   for (size_t i = 0; i < m_checkboxa.size(); i++)
   {

      m_checkboxa[i]->set_checked((int) i == iChoice, silent_action());

   }

}


// A click on the checked box unchecks it; the reload checks it again.
void WiringLayoutSelector::on_choice(int iPattern)
{

   auto player = get_current_layer();

   if (!player)
   {

      return;

   }

   const auto epath = m_bPower ? e_wiring_path_power : e_wiring_path_data;

   edit_screen_layer(player, [epath, iPattern](::boxes_layer * p) { wiring_description(p, epath).m_iMode = iPattern; });

   update_from_layer(player);

}
