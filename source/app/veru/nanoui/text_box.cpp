#include "veru/nanoui/text_box.h"

#include "veru/exception/exception.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/paint.h"
#include "veru/nano2d/utf8_walk.h"
#include "veru/nanoui/code_point_text.h"
#include "veru/nanoui/in_place_edit.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/theme.h"
#include "veru/platform/system.h"
#include "veru/regular_expression/regular_expression.h"
#include "veru/regular_expression/result.h"
#include "veru/string/text_functions.h"
#include "veru/trace/trace_statement.h"
#include "veru/user/shell/copydesk.h"
#include "veru/user/input/enum_key.h"
#include "veru/user/interaction/interaction.h"
#include "veru/veru/veru.h"

#include <algorithm>
#include <cmath>
#include <vector>


namespace nanoui
{


   namespace
   {


      constexpr int e_key_down_action = 256;


      constexpr float g_fSpinStripWidth = 14.f;


      // Codes that typing and pasting never insert: every C0 control code and DEL. The
      // characters that Escape and Ctrl with a letter make would otherwise replace the value.
      bool is_filtered_code(unsigned int u)
      {

         return u < 0x20 || u == 0x7F;

      }


      long long next_character_offset(const ::string & str, long long i)
      {

         if (i >= str.length())
         {

            return str.length();

         }

         return ::std::min(str.length(), i + ::nano2d::utf8_character_length((unsigned char) str.begin()[i]));

      }


      long long previous_character_offset(const ::string & str, long long i)
      {

         if (i <= 0)
         {

            return 0;

         }

         auto p = ::utf8_previous_character(str.begin() + i, str.begin());

         return p ? p - str.begin() : 0;

      }


      ::string text_between(const ::string & str, long long iStart, long long iEnd)
      {

         return ::string(str.begin() + iStart, iEnd - iStart);

      }


      // Clipboard text as one line: up to the first line break, without the filtered codes.
      ::string single_line_text(const ::string & str)
      {

         ::string strLine;

         for (long long i = 0; i < str.length(); i++)
         {

            const unsigned char uch = (unsigned char) str.begin()[i];

            if (uch == '\r' || uch == '\n')
            {

               break;

            }

            if (!is_filtered_code(uch))
            {

               strLine += (char) uch;

            }

         }

         return strLine;

      }


      // Glyph positions of one measured text, with the byte offset each glyph starts at.
      class measured_glyphs
      {
      public:


         ::std::vector < ::nano2d::glyph_position > m_positions = ::std::vector < ::nano2d::glyph_position >(1024);
         int m_iCount = 0;
         float m_fEnd = 0.f;
         float m_fLineHeight = 0.f;
         const char * m_pszText = nullptr;
         long long m_iLength = 0;


         void measure(::nano2d::context * pcontext, float x, float y, const ::string & str)
         {

            float fa[4] = {};

            m_fEnd = pcontext->text_bounds(x, y, str, fa);

            m_fLineHeight = fa[3] - fa[1];

            m_iCount = pcontext->text_glyph_positions(x, y, str, m_positions.data(), (int) m_positions.size());

            m_pszText = str.begin();

            m_iLength = str.length();

         }


         float x_of_glyph(int iGlyph) const
         {

            return iGlyph < m_iCount ? m_positions[iGlyph].x : m_fEnd;

         }


         int glyph_of_offset(long long iOffset) const
         {

            for (int i = 0; i < m_iCount; i++)
            {

               if (m_positions[i].str - m_pszText >= iOffset)
               {

                  return i;

               }

            }

            return m_iCount;

         }


         long long offset_of_glyph(int iGlyph) const
         {

            return iGlyph < m_iCount ? m_positions[iGlyph].str - m_pszText : m_iLength;

         }


         // The boundary nearest to x: the first whose glyph's middle lies right of it.
         int glyph_at(float x) const
         {

            for (int i = 0; i < m_iCount; i++)
            {

               if ((m_positions[i].x + x_of_glyph(i + 1)) * 0.5f > x)
               {

                  return i;

               }

            }

            return m_iCount;

         }


      };


   } // namespace


   TextBox::TextBox(::nanoui::Widget * pwidgetParent, const ::string & strValue) :
      ::nanoui::Widget(pwidgetParent),
      m_strValue(strValue),
      m_strEdit(strValue)
   {

      if (m_ptheme)
      {

         m_iFontSize = m_ptheme->m_iTextBoxFontSize;

      }

      m_fIconExtraScale = 0.8f;

   }


   TextBox::~TextBox() = default;


   void TextBox::set_theme(::nanoui::Theme * ptheme)
   {

      ::nanoui::Widget::set_theme(ptheme);

      if (m_ptheme)
      {

         m_iFontSize = m_ptheme->m_iTextBoxFontSize;

      }

   }


   int TextBox::resolved_font_size()
   {

      if (m_iFontSize >= 0 || !m_ptheme)
      {

         return m_iFontSize;

      }

      return m_ptheme->m_iDefaultFontSize;

   }


   void TextBox::redraw()
   {

      set_need_redraw();

      post_redraw();

   }


   void TextBox::set_value(const ::string & str)
   {

      // A reload shows the same text again: nothing to draw.
      if (m_strValue == str)
      {

         return;

      }

      m_strValue = str;

      // The typed text was meant for the value shown before: committing it later would write
      // it into whatever the box shows now.
      drop_typed_text();

      redraw();

   }


   void TextBox::drop_typed_text()
   {

      if (!m_bEditable || m_bCommitted)
      {

         return;

      }

      edit_value_again();

      m_bValidFormat = check_format(m_strEdit);

      redraw();

   }


   void TextBox::edit_value_again()
   {

      m_strEdit = m_strValue;

      m_iSelectionAnchor = 0;

      m_iCaret = m_strEdit.length();

   }


   void TextBox::start_editing()
   {

      redraw();

      request_focus();

      auto pscreen = screen();

      if (pscreen && pscreen->m_phost)
      {

         pscreen->m_phost->set_need_update();

         pscreen->m_phost->set_need_redraw({}, {});

         pscreen->m_phost->post_redraw();

      }

   }


   bool TextBox::remove_from_parent()
   {

      ::pointer < ::nanoui::Widget > pwidgetParent = m_pwidgetParent;

      if (!pwidgetParent)
      {

         return false;

      }

      ::pointer < ::nanoui::TextBox > ptextboxHold(this);

      auto pscreen = screen();

      ::pointer < ::user::interaction > phost = pscreen ? pscreen->m_phost : nullptr;

      ::nanoui::Widget::remove_from_parent();

      if (m_callbackClose.is_set())
      {

         m_callbackClose();

      }

      pwidgetParent->set_need_redraw();

      pwidgetParent->post_redraw();

      if (phost)
      {

         phost->set_need_update();

         phost->set_need_redraw({}, {});

         phost->post_redraw();

      }

      return true;

   }


   bool TextBox::on_edit_command(long long iCommand)
   {

      switch (iCommand)
      {
      case ::user::e_command_copy:
         copy_selection();
         return true;
      case ::user::e_command_cut:
         cut_selection();
         return true;
      case ::user::e_command_paste:
         paste();
         return true;
      case ::user::e_command_select_all:
         select_all();
         return true;
      default:
         return false;
      }

   }


   void TextBox::select_all()
   {

      m_iSelectionAnchor = 0;

      m_iCaret = m_strEdit.length();

   }


   bool TextBox::copy_selection()
   {

      if (m_iCaret < 0)
      {

         return false;

      }

      auto pscreen = screen();

      auto pcopydesk = pscreen && pscreen->m_phost ? pscreen->m_phost->copydesk() : nullptr;

      if (!pcopydesk)
      {

         return false;

      }

      const auto iStart = ::std::clamp(::std::min(m_iCaret, m_iSelectionAnchor), 0LL, m_strEdit.length());

      const auto iEnd = ::std::clamp(::std::max(m_iCaret, m_iSelectionAnchor), 0LL, m_strEdit.length());

      pcopydesk->set_plain_text(text_between(m_strEdit, iStart, iEnd));

      return true;

   }


   void TextBox::cut_selection()
   {

      copy_selection();

      delete_selection();

   }


   void TextBox::paste()
   {

      delete_selection();

      auto pscreen = screen();

      auto pcopydesk = pscreen && pscreen->m_phost ? pscreen->m_phost->copydesk() : nullptr;

      if (!pcopydesk)
      {

         return;

      }

      ::string str;

      pcopydesk->get_plain_text(str, true);

      // A single-line box takes the first line only, without control codes.
      insert_text(single_line_text(str));

   }


   bool TextBox::delete_selection()
   {

      if (m_iSelectionAnchor == m_iCaret || m_iSelectionAnchor < 0 || m_iCaret < 0)
      {

         return false;

      }

      const auto iStart = ::std::min(m_iSelectionAnchor, m_iCaret);

      const auto iEnd = ::std::min(::std::max(m_iSelectionAnchor, m_iCaret), m_strEdit.length());

      m_strEdit.erase(iStart, iEnd - iStart);

      m_iSelectionAnchor = iStart;

      m_iCaret = iStart;

      return true;

   }


   void TextBox::insert_text(const ::string & str)
   {

      if (str.is_empty())
      {

         return;

      }

      const auto iAt = m_iSelectionAnchor >= 0 ? ::std::min(m_iSelectionAnchor, m_strEdit.length()) : m_strEdit.length();

      m_strEdit = text_between(m_strEdit, 0, iAt) + str + text_between(m_strEdit, iAt, m_strEdit.length());

   }


   bool TextBox::check_format(const ::string & str)
   {

      if (str.is_empty() || m_strFormat.is_empty())
      {

         return true;

      }

      // A service that fails counts as a match.
      try
      {

         auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

         if (!psystem)
         {

            return true;

         }

         // The whole text must match, not a part found inside it ("1x" is no number).
         ::string strWhole = "\\A(?:" + m_strFormat + ")\\z";

         // No result is no match.
         auto presult = psystem->create_regular_expression(strWhole)->match(str);

         return presult && presult->matched();

      }
      catch (...)
      {

         return true;

      }

   }


   TextBox::enum_spin_area TextBox::spin_area(const ::point_type < int > & point)
   {

      if (point.x < 0 || point.x >= (int) g_fSpinStripWidth)
      {

         return e_spin_area_none;

      }

      if (point.y <= m_size.cy && point.y <= m_size.cy / 2)
      {

         return e_spin_area_up;

      }

      if (point.y >= 0 && point.y > m_size.cy / 2)
      {

         return e_spin_area_down;

      }

      return e_spin_area_none;

   }


   bool TextBox::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
   {

      const bool bInSpinArea = m_bSpinnable && spin_area(point) != e_spin_area_none;

      if (bDown && iButton == e_mouse_button_left && !focused() && !bInSpinArea)
      {

         request_focus();

      }

      if (!bDown && is_pressed())
      {

         release_mouse_capture();

         m_pointMouseDown = { -1, -1 };

         m_pointMouseDrag = { -1, -1 };

         return true;

      }

      if (m_bEditable)
      {

         if (bDown && bFlag)
         {

            select_all();

            m_pointMouseDown = { -1, -1 };

            redraw();

            return true;

         }

         if (!bDown)
         {

            return false;

         }

         set_pressed(true);

         set_mouse_capture();

         m_pointMouseDown = point;

         m_iMouseDownModifiers = iModifiers;

         m_bCommitted = false;

         redraw();

         return true;

      }

      if (!m_bSpinnable)
      {

         return false;

      }

      if (!bDown || bInSpinArea)
      {

         m_pointMouseDown = { -1, -1 };

         m_pointMouseDrag = { -1, -1 };

         return true;

      }

      m_pointMouseDown = point;

      m_iMouseDownModifiers = iModifiers;

      if (bFlag)
      {

         m_strValue = m_strDefaultValue;

         if (m_callbackCommit.is_set())
         {

            m_callbackCommit(m_strValue);

         }

         redraw();

         m_pointMouseDown = { -1, -1 };

      }

      return true;

   }


   bool TextBox::mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > &, bool bButton, long long)
   {

      m_pointMouse = point;

      m_iCursor = !m_bEditable ? e_cursor_arrow : (m_bSpinnable && spin_area(point) != e_spin_area_none ? e_cursor_spin : e_cursor_text);

      if (!bButton || !is_pressed())
      {

         return false;

      }

      m_pointMouse = point;

      m_pointMouseDrag = point;

      if (m_bEditable && focused())
      {

         redraw();

         return true;

      }

      return false;

   }


   bool TextBox::mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers)
   {

      ::nanoui::Widget::mouse_enter_event(point, bEnter, iModifiers);

      return true;

   }


   void TextBox::commit()
   {

      const auto strOld = m_strValue;

      if (m_bValidFormat)
      {

         if (!m_strEdit.is_empty() && !(m_strEdit == m_strValue))
         {

            m_strValue = m_strEdit;

            m_bValueChanged = true;

         }
         else if (m_strEdit.is_empty() && !(m_strValue == m_strDefaultValue))
         {

            m_strValue = m_strDefaultValue;

            m_bValueChanged = true;

         }

      }

      if (m_bValueChanged && m_callbackCommit.is_set() && !m_callbackCommit(m_strValue))
      {

         m_strValue = strOld;

      }

      m_bValueChanged = false;

      if (!(m_strEdit == m_strValue))
      {

         m_strEdit = m_strValue;

         redraw();

      }

   }


   bool TextBox::focus_event(bool bFocused)
   {

      if (m_bEditable && bFocused)
      {

         m_bCommitted = false;

         edit_value_again();

      }
      else if (m_bEditable && !m_bCommitted)
      {

         commit();

         m_bCommitted = true;

         m_iSelectionAnchor = -1;

         m_iCaret = -1;

         m_fTextOffset = 0.f;

      }

      if (m_bEditable)
      {

         m_bValidFormat = check_format(m_strEdit);

      }

      if (!bFocused && m_bInPlaceEditor)
      {

         remove_from_parent();

      }

      return true;

   }


   bool TextBox::keyboard_event(long long iKey, long long, int iAction, long long iModifiers, const ::string &)
   {

      if (!m_bEditable || !focused())
      {

         return false;

      }

      if (iAction != e_key_down_action)
      {

         return true;

      }

      auto pscreen = screen();

      const long long iCommand = pscreen && pscreen->m_phost ? pscreen->m_phost->key_command(iKey, iModifiers) : 0;

      const bool bShift = (iModifiers & ::user::e_key_shift) != 0;

      const auto iLength = m_strEdit.length();

      if (iCommand != 0)
      {

         on_edit_command(iCommand);

      }
      else if (m_iCaret >= 0)
      {

         switch (iKey)
         {
         case ::user::e_key_back:
            if (!delete_selection() && m_iSelectionAnchor > 0)
            {
               const auto iStart = previous_character_offset(m_strEdit, m_iSelectionAnchor);
               m_strEdit.erase(iStart, m_iSelectionAnchor - iStart);
               m_iSelectionAnchor = iStart;
               m_iCaret = iStart;
            }
            break;
         case ::user::e_key_delete:
            if (!delete_selection() && m_iSelectionAnchor >= 0 && m_iSelectionAnchor < iLength)
            {
               const auto iEnd = next_character_offset(m_strEdit, m_iSelectionAnchor);
               m_strEdit.erase(m_iSelectionAnchor, iEnd - m_iSelectionAnchor);
            }
            break;
         case ::user::e_key_right:
            m_iCaret = next_character_offset(m_strEdit, m_iCaret);
            if (!bShift) m_iSelectionAnchor = m_iCaret;
            break;
         case ::user::e_key_left:
            m_iCaret = previous_character_offset(m_strEdit, m_iCaret);
            if (!bShift) m_iSelectionAnchor = m_iCaret;
            break;
         case ::user::e_key_return:
            if (!m_bCommitted)
            {
               release_focus();
            }
            break;
         case ::user::e_key_escape:
            // The edit is given up: the box shows the committed value, all of it selected.
            edit_value_again();
            break;
         case ::user::e_key_home:
            m_iCaret = 0;
            if (!bShift) m_iSelectionAnchor = m_iCaret;
            break;
         case ::user::e_key_end:
            m_iCaret = iLength;
            if (!bShift) m_iSelectionAnchor = m_iCaret;
            break;
         default:
            break;
         }

      }

      m_bValidFormat = check_format(m_strEdit);

      redraw();

      if (m_callbackChange.is_set())
      {

         m_callbackChange();

      }

      return true;

   }


   bool TextBox::keyboard_character_event(unsigned int uCharacter)
   {

      if (!m_bEditable || !focused() || is_filtered_code(uCharacter))
      {

         return false;

      }

      // Halves of a surrogate pair are no characters; the host joins them.
      const auto strCharacter = (uCharacter >= 0xD800 && uCharacter <= 0xDFFF) ? ::string() : code_point_text(uCharacter);

      if (strCharacter.is_empty())
      {

         return false;

      }

      delete_selection();

      if (m_iSelectionAnchor < 0)
      {

         m_iSelectionAnchor = m_strEdit.length();

      }

      insert_text(strCharacter);

      m_iSelectionAnchor += strCharacter.length();

      m_iCaret = m_iSelectionAnchor;

      m_bValidFormat = check_format(m_strEdit);

      redraw();

      return true;

   }


   ::size_type < int > TextBox::preferred_size(::nano2d::context * pcontext, bool)
   {

      const float fs = (float) resolved_font_size();

      const float fHeight = (float) (int) (fs * 1.4f);

      pcontext->font_size(fs);

      pcontext->font_face("sans");

      float fUnitsWidth = 0.f;

      if (m_iUnitsImage >= 1)
      {

         int w = 0;

         int h = 0;

         pcontext->image_size(m_iUnitsImage, w, h);

         fUnitsWidth = h > 0 ? fHeight * 0.4f * (float) w / (float) h : 0.f;

      }
      else if (!m_strUnits.is_empty())
      {

         fUnitsWidth = pcontext->text_bounds(0.f, 0.f, m_strUnits, nullptr);

      }

      const float fValueWidth = pcontext->text_bounds(0.f, 0.f, m_strValue, nullptr);

      return { (int) (fHeight + fValueWidth + fUnitsWidth + (m_bSpinnable ? g_fSpinStripWidth : 0.f)), (int) fHeight };

   }


   float TextBox::units_width(::nano2d::context * pcontext, float fHeight)
   {

      if (m_iUnitsImage >= 1)
      {

         int iw = 0;

         int ih = 0;

         pcontext->image_size(m_iUnitsImage, iw, ih);

         return (ih > 0 ? (float) iw * fHeight * 0.4f / (float) ih : 0.f) + 2.f;

      }

      if (!m_strUnits.is_empty())
      {

         return pcontext->text_bounds(0.f, 0.f, m_strUnits, nullptr) + 2.f;

      }

      return 0.f;

   }


   int TextBox::width_showing(::nano2d::context * pcontext, const ::scoped_string & scopedstr)
   {

      const float h = (float) (m_sizeFixed.cy != 0 ? m_sizeFixed.cy : m_size.cy);

      pcontext->font_size((float) resolved_font_size());

      pcontext->font_face("sans");

      float faBounds[4] = {};

      pcontext->text_bounds(0.f, 0.f, ::string(scopedstr), faBounds);

      const float fSide = ::std::max(units_width(pcontext, h), m_bSpinnable ? g_fSpinStripWidth : 0.f);

      // The text area (see draw) is the box less 0.3 of its height at each end, the units at
      // the right and the arrows at the left; a centred text needs the larger of those twice.
      return (int) ::std::ceil(faBounds[2] - faBounds[0] + 2.f * (h * 0.3f + fSide)) + 2;

   }


   void TextBox::draw_spin_arrows(::nano2d::context * pcontext, float fSpacing)
   {

      auto & theme = *m_ptheme;

      const float x = (float) m_point.x;

      const float y = (float) m_point.y;

      const float h = (float) m_size.cy;

      const int iIconBase = m_iFontSize >= 0 ? m_iFontSize : theme.m_iButtonFontSize;

      pcontext->font_face("icons");

      pcontext->font_size((float) iIconBase * theme.m_fIconScale * m_fIconExtraScale);

      const bool bPending = m_pointMouseDown.x != -1;

      auto arrow = [&](enum_spin_area earea, int iIcon, float fY)
      {

         const bool bLit = m_bEnabled && ((m_bHover && spin_area(m_pointMouse) == earea) || bPending);

         pcontext->fill_color(bLit ? theme.m_colorText : theme.m_colorDisabledText);

         pcontext->text_align(17);

         pcontext->text(x + 4.f, fY, code_point_text(iIcon));

      };

      arrow(e_spin_area_up, theme.m_iTextBoxUpIcon, y + h * 0.5f - fSpacing / 2.f);

      arrow(e_spin_area_down, theme.m_iTextBoxDownIcon, y + h * 0.5f + fSpacing / 2.f + 1.5f);

      pcontext->font_face("sans");

      pcontext->font_size((float) resolved_font_size());

   }


   void TextBox::draw_edited_text(::nano2d::context * pcontext, float tx, float fMiddle, float fClipLeft, float fClipRight)
   {

      measured_glyphs glyphs;

      glyphs.measure(pcontext, tx + m_fTextOffset, fMiddle, m_strEdit);

      const float x = (float) m_point.x;

      if (m_pointMouseDrag.x != -1)
      {

         if (m_iSelectionAnchor == -1 && m_iCaret != -1)
         {

            m_iSelectionAnchor = m_iCaret;

         }

         m_iCaret = glyphs.offset_of_glyph(glyphs.glyph_at(x + (float) m_pointMouseDrag.x));

      }
      else if (m_pointMouseDown.x != -1)
      {

         m_iCaret = glyphs.offset_of_glyph(glyphs.glyph_at(x + (float) m_pointMouseDown.x));

         const long long iShift = m_iMouseDownModifiers & ::user::e_key_shift;

         if (!(iShift && (m_iMouseDownModifiers & ~::user::e_key_shift) == 0))
         {

            m_iSelectionAnchor = m_iCaret;

         }

         m_pointMouseDown = { -1, -1 };

      }
      else if (m_iCaret == -2)
      {

         m_iCaret = glyphs.m_iLength;

      }

      // Keeps the anchor's neighbourhood in view.
      const int iAnchor = glyphs.glyph_of_offset(::std::max(m_iSelectionAnchor, 0LL));

      const float fNext = glyphs.x_of_glyph(::std::min(iAnchor + 1, glyphs.m_iCount));

      const float fPrevious = glyphs.x_of_glyph(::std::max(iAnchor - 1, 0));

      if (fNext > fClipRight)
      {

         m_fTextOffset -= fNext - fClipRight + 1.f;

      }

      if (fPrevious < fClipLeft)
      {

         m_fTextOffset += fClipLeft - fPrevious + 1.f;

      }

      pcontext->text(tx + m_fTextOffset, fMiddle, m_strEdit);

      glyphs.measure(pcontext, tx + m_fTextOffset, fMiddle, m_strEdit);

      if (m_iSelectionAnchor < 0 || m_iCaret < 0)
      {

         return;

      }

      const float fAnchorX = glyphs.x_of_glyph(glyphs.glyph_of_offset(m_iSelectionAnchor));

      const float fCursorX = glyphs.x_of_glyph(glyphs.glyph_of_offset(m_iCaret));

      const float fLineHeight = glyphs.m_fLineHeight;

      pcontext->begin_path();

      pcontext->fill_color(::nano2d::argb(0x50ffffff));

      pcontext->rect(::std::min(fAnchorX, fCursorX), fMiddle - fLineHeight / 2.f, ::std::abs(fCursorX - fAnchorX), fLineHeight);

      pcontext->fill();

      pcontext->begin_path();

      pcontext->move_to(fCursorX, fMiddle - fLineHeight / 2.f);

      pcontext->line_to(fCursorX, fMiddle + fLineHeight / 2.f);

      pcontext->stroke_color(::nano2d::argb(0xff00c0ff));

      pcontext->stroke_width(1.f);

      pcontext->stroke();

   }


   void TextBox::draw(::nano2d::context * pcontext)
   {

      if (::nano2d::argb_of(m_colorFrameOuter) == 0xcc000000)
      {

         trace_information() << "in place edit??";

      }

      if (!should_draw(pcontext) || !m_ptheme)
      {

         return;

      }

      ::nanoui::Widget::draw(pcontext);

      auto & theme = *m_ptheme;

      const float x = (float) m_point.x;

      const float y = (float) m_point.y;

      const float w = (float) m_size.cx;

      const float h = (float) m_size.cy;

      if (m_colorBackground.m_uchAlpha != 0)
      {

         pcontext->begin_path();

         pcontext->rounded_rect(x + 0.5f, y + 0.5f, w - 1.f, h - 1.f, 2.5f);

         pcontext->close_path();

         pcontext->fill_color(m_colorBackground);

         pcontext->fill();

      }

      auto paintNormal = pcontext->box_gradient(x + 1.f, y + 2.f, w - 2.f, h - 2.f, 3.f, 4.f, ::nano2d::argb(0x20ffffff), m_colorFrameOuter);

      auto paintFocus = pcontext->box_gradient(x + 1.f, y + 2.f, w - 2.f, h - 2.f, 3.f, 4.f, ::nano2d::argb(0x20969696), m_colorFrameOuter);

      auto paintInvalid = pcontext->box_gradient(x + 1.f, y + 2.f, w - 2.f, h - 2.f, 3.f, 4.f, ::nano2d::argb(0x640000ff), m_colorFrameOuter);

      pcontext->begin_path();

      pcontext->rounded_rect(x + 1.f, y + 2.f, w - 2.f, h - 2.f, 3.f);

      const bool bFocused = focused();

      if (m_bEditable && bFocused)
      {

         pcontext->fill_paint(m_bValidFormat ? paintFocus : paintInvalid);

      }
      else
      {

         pcontext->fill_paint(m_bSpinnable && m_pointMouseDown.x != -1 ? paintFocus : paintNormal);

      }

      pcontext->fill();

      pcontext->begin_path();

      pcontext->rounded_rect(x + 0.5f, y + 0.5f, w - 1.f, h - 1.f, 2.5f);

      pcontext->stroke_color(::nano2d::argb(0x30000000));

      pcontext->stroke();

      const float fs = (float) resolved_font_size();

      pcontext->font_size(fs);

      pcontext->font_face("sans");

      const float s = h * 0.3f;

      const float fMiddle = y + h * 0.5f + 1.f;

      const float uw = units_width(pcontext, h);

      if (m_iUnitsImage >= 1)
      {

         const float uh = h * 0.4f;

         const float fImageWidth = uw - 2.f;

         auto paint = pcontext->image_pattern(x + w - s - fImageWidth, fMiddle - uh / 2.f, fImageWidth, uh, 0.f, m_bEnabled ? 0.7f : 0.35f, m_iUnitsImage);

         pcontext->begin_path();

         pcontext->rect(x + w - s - fImageWidth, fMiddle - uh / 2.f, fImageWidth, uh);

         pcontext->fill_paint(paint);

         pcontext->fill();

      }
      else if (!m_strUnits.is_empty())
      {

         pcontext->fill_color({ 255, 255, 255, (unsigned char) (m_bEnabled ? 64 : 32) });

         pcontext->text_align(20);

         pcontext->text(x + w - s, fMiddle, m_strUnits);

      }

      float sw = 0.f;

      if (m_bSpinnable)
      {

         sw = g_fSpinStripWidth;

         draw_spin_arrows(pcontext, s);

      }

      float tx = x;

      switch (m_iAlignment)
      {
      case 0:
         pcontext->text_align(17);
         tx = x + (float) (int) (sw + s);
         break;
      case 1:
         pcontext->text_align(18);
         tx = x + (float) (int) (w / 2.f);
         break;
      case 2:
         pcontext->text_align(20);
         tx = x + (float) (int) (w - uw - s);
         break;
      default:
         break;
      }

      pcontext->font_size(fs);

      pcontext->fill_color(m_bEnabled && (!m_bCommitted || !m_strValue.is_empty()) ? theme.m_colorText : theme.m_colorDisabledText);

      const float fClipLeft = x + s + sw - 1.f;

      const float fClipWidth = w - uw - sw - 2.f * s + 2.f;

      pcontext->save();

      pcontext->intersect_scissor(fClipLeft, y + 1.f, fClipWidth, h - 3.f);

      if (m_bCommitted)
      {

         pcontext->text(tx + m_fTextOffset, fMiddle, m_strValue.is_empty() ? m_strPlaceholder : m_strValue);

      }
      else
      {

         draw_edited_text(pcontext, tx, fMiddle, fClipLeft, fClipLeft + fClipWidth);

      }

      pcontext->restore();

   }


} // namespace nanoui
