#pragma once


#include "veru/color/color.h"
#include "veru/message/action_context.h"
#include "veru/object/pointer.h"
#include "veru/string/string.h"

#include <functional>
#include <initializer_list>
#include <utility>


class boxes_layer;
class CheckboxWithFocus;
class snake_description;
class SettingsFromLayer;
namespace nanoui { class ComboBox; class Label; class TextBox; class Widget; }


// What the tool windows build their controls from.

// A check box set through it keeps its callback quiet; a reload uses it.
::action_context silent_action();
// A check box set through it runs its callback, as a click does.
::action_context user_action();

::color::hls hls_from_color(const ::color::color & color);
// The picked colour as stored: alpha is always 255.
::color::color opaque_color_from_hls(const ::color::hls & hls);

// A "sans" caption of the tool windows' size.
::nanoui::Label * add_caption(::nanoui::Widget * pwidgetParent, const ::string & strCaption);
// A list with its first entry selected.
::nanoui::ComboBox * add_list(::nanoui::Widget * pwidgetParent, std::initializer_list < const char * > items);
// Editable with the text cursor, or read-only with the arrow; the tool windows' font size.
void set_box_editable(::nanoui::TextBox * ptextbox, bool bEditable);
// The new text, with the box's redraw requested.
void show_box_text(::nanoui::TextBox * ptextbox, const ::string & str);
// The units beside the box's number, drawn again only when they change.
void show_units(::nanoui::TextBox * ptextbox, const char * pszUnits);

// Leading blanks, a sign, then digits up to the first other character; no digits give 0.
// Long digit runs saturate at the int range instead of overflowing.
int parse_leading_int(const ::scoped_string & scopedstr);


// The widget tree owns the new child; the pointer does not.
template < typename WIDGET, typename... ARGUMENTS >
WIDGET * new_child(::nanoui::Widget * pwidgetParent, ARGUMENTS &&... arguments)
{

   return ::pointer < WIDGET >::adopt(new WIDGET(pwidgetParent, std::forward < ARGUMENTS >(arguments)...)).get();

}


// A callback's write of the selected screen layer, under the frame lock, marking it changed
// and redrawing; nothing without one.
void write_selected_layer(::SettingsFromLayer * pbinding, const std::function < void(::boxes_layer *) > & function);

// At the window's next layout its parent, the main screen, lays out again; the screen's host
// lays out and redraws whole.
void relayout_with_screen(::nanoui::Widget * pwindow);


enum enum_wiring_path
{
   e_wiring_path_data,
   e_wiring_path_power,
};

::snake_description & wiring_description(::boxes_layer * player, enum_wiring_path epath);

// The custom path button: canvas clicks edit this path (not a change of the layer); a path
// not yet custom is turned on through its check box, as a click does.
void press_custom_path_button(::SettingsFromLayer * pbinding, enum_wiring_path epath, ::CheckboxWithFocus * pcheckboxCustomPath);
// The custom path check box: turning it on also makes canvas clicks edit this path and the
// path visible; turning it off keeps the points and the target.
void check_custom_path(::SettingsFromLayer * pbinding, enum_wiring_path epath, ::CheckboxWithFocus * pcheckboxVisible, bool bChecked);
