#pragma once


#include "led_design/settings/SettingsFromLayer.h"
#include "veru/nanoui/widget.h"

#include <vector>


class CheckboxWithFocus;


// The pictured radio choices of a wiring pattern: the data path's eight, or the power
// path's four (patterns 0, 1, 4 and 6).
class WiringLayoutSelector :
   public ::nanoui::Widget,
   public ::SettingsFromLayer
{
public:


   // Not owning: the widget tree holds the boxes and pictures, in choice order.
   std::vector < ::CheckboxWithFocus * > m_checkboxa;
   std::vector < ::nanoui::Widget * > m_imagea;
   // Choice k stands for pattern m_iaPattern[k].
   std::vector < int > m_iaPattern;
   bool m_bPower = false;


   WiringLayoutSelector(::nanoui::Widget * pwidgetParent, ::Global * pglobal, bool bPower);
   ~WiringLayoutSelector() override;


   // Exactly the box of the layer's pattern is checked; none for a data pattern outside 0-7,
   // the first for a power pattern other than 1, 4 and 6.
   void update_from_layer(::boxes_layer * player) override;
   // The box that shows the pattern, -1 for none.
   int choice_of_pattern(int iPattern) const;


protected:


   void on_choice(int iPattern);


};
