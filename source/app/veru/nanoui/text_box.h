#pragma once


#include "veru/color/color.h"
#include "veru/nanoui/widget.h"


namespace nanoui
{


   constexpr int e_cursor_spin = 3;


   // The single-line text field: shows a value with units, placeholder and spin arrows and,
   // when editable, edits it (UTF-8, by whole characters), checks the edit against a regular
   // expression while typing and commits it when the box loses focus.
   class TextBox :
      public ::nanoui::Widget
   {
   public:


      enum enum_spin_area
      {

         e_spin_area_none,
         e_spin_area_up,
         e_spin_area_down,

      };


      bool m_bValueChanged = false;
      bool m_bEditable = false;
      bool m_bSpinnable = false;
      bool m_bCommitted = true;
      ::string m_strValue;
      ::string m_strDefaultValue;
      int m_iAlignment = 1;
      ::string m_strUnits;
      ::string m_strFormat;
      int m_iUnitsImage = -1;
      ::function < bool(const ::scoped_string &) > m_callbackCommit;
      ::function < void() > m_callbackClose;
      ::function < void() > m_callbackChange;
      bool m_bValidFormat = true;
      ::string m_strEdit;
      ::string m_strPlaceholder;
      // Byte offsets into the edited text, always at character starts; -1 none.
      long long m_iCaret = -1;
      long long m_iSelectionAnchor = -1;
      ::point_type < int > m_pointMouse{ -1, -1 };
      ::point_type < int > m_pointMouseDown{ -1, -1 };
      ::point_type < int > m_pointMouseDrag{ -1, -1 };
      long long m_iMouseDownModifiers = 0;
      float m_fTextOffset = 0.f;
      ::color::color m_colorBackground{ 0, 0, 0, 0 };
      ::color::color m_colorFrameOuter{ 0x20, 0x20, 0x20, 0x20 };
      bool m_bInPlaceEditor = false;


      TextBox(::nanoui::Widget * pwidgetParent, const ::string & strValue = {});
      ~TextBox() override;


      virtual bool on_edit_command(long long iCommand);
      virtual void select_all();
      virtual bool copy_selection();
      virtual void cut_selection();
      virtual void paste();
      virtual void start_editing();


      // While an edit is open, another value ends the typing: see drop_typed_text.
      void set_value(const ::string & str);
      // Text typed and not committed is dropped: the edit restarts from the value, all of it
      // selected. Nothing while the box is not being edited.
      void drop_typed_text();
      // Deletes the selected bytes; false when nothing is selected.
      bool delete_selection();
      // Inserts text at the anchor, as typing would; the anchor and cursor stay.
      void insert_text(const ::string & str);
      bool check_format(const ::string & str);
      enum_spin_area spin_area(const ::point_type < int > & point);
      int resolved_font_size();
      // The width at the box's height whose text area shows the text whole, however it is
      // aligned, beside the units and the spin arrows.
      int width_showing(::nano2d::context * pcontext, const ::scoped_string & scopedstr);


      void set_theme(::nanoui::Theme * ptheme) override;
      bool remove_from_parent() override;
      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
      bool mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers) override;
      bool mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers) override;
      bool focus_event(bool bFocused) override;
      bool keyboard_event(long long iKey, long long iScanCode, int iAction, long long iModifiers, const ::string & strText) override;
      bool keyboard_character_event(unsigned int uCharacter) override;
      ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void draw(::nano2d::context * pcontext) override;


   protected:


      void redraw();
      void commit();
      // The edit restarts from the value, all of it selected.
      void edit_value_again();
      // The room the units take at the right, with their gap; 0 without units.
      float units_width(::nano2d::context * pcontext, float fHeight);
      void draw_spin_arrows(::nano2d::context * pcontext, float fSpacing);
      void draw_edited_text(::nano2d::context * pcontext, float tx, float fMiddle, float fClipLeft, float fClipRight);


   };


} // namespace nanoui
