#include "veru/nanoui/numeric_box.h"

#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/screen.h"
#include "veru/task/time.h"
#include "veru/tinyexpr/tinyexpr.h"
#include "veru/user/interaction/interaction.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>


namespace nanoui
{


   namespace
   {


      // Typed text is evaluated; longer text is no number (and no deep expression).
      constexpr long long NUMBER_TEXT_LIMIT = 256;
      constexpr long long RIGHT_BUTTON_HELD = 1LL << 49;
      constexpr double MAXIMUM_TOLERANCE = 2.220446049250313e-16;
      constexpr int SPIN_UP = 1;
      constexpr int SPIN_DOWN = 2;


      const ::veru::time & stage_period(int iStage)
      {

         static const ::veru::time timea[] = { { 0, 600'000'000 }, { 0, 200'000'000 }, { 0, 50'000'000 } };

         return timea[iStage - 1];

      }


      bool holds_digit(const char * p, const char * pEnd)
      {

         return std::any_of(p, pEnd, [](char ch) { return ch >= '0' && ch <= '9'; });

      }


      // A comma outside parentheses is the evaluator's sequence, which keeps only the last
      // part: a pasted "1,500" with a thousands separator would read as 500.
      bool has_outer_comma(const ::string & str)
      {

         int iDepth = 0;

         for (auto p = str.begin(); p < str.end(); p++)
         {

            if (*p == '(')
            {

               iDepth++;

            }
            else if (*p == ')')
            {

               iDepth--;

            }
            else if (*p == ',' && iDepth <= 0)
            {

               return true;

            }

         }

         return false;

      }


   } // namespace


   bool evaluate_whole_number(const ::scoped_string & scopedstr, long long & iNumber)
   {

      if (scopedstr.length() > NUMBER_TEXT_LIMIT)
      {

         return false;

      }

      const ::string str(scopedstr);

      if (has_outer_comma(str))
      {

         return false;

      }

      const double d = ::tinyexpr::interpret(str.c_str());

      if (std::isnan(d))
      {

         return false;

      }

      // Toward zero, keeping the sign; beyond the range the nearest end.
      const double dWhole = std::trunc(d);

      if (dWhole >= 9.2e18)
      {

         iNumber = std::numeric_limits < long long >::max();

      }
      else if (dWhole <= -9.2e18)
      {

         iNumber = std::numeric_limits < long long >::min();

      }
      else
      {

         iNumber = (long long) dWhole;

      }

      return true;

   }


   bool read_leading_number(const ::scoped_string & scopedstr, double & dNumber, const char ** ppszEnd)
   {

      const char * p = scopedstr.begin();

      const char * pEnd = scopedstr.end();

      // A pasted number often comes with blanks before it.
      while (p < pEnd && (*p == ' ' || *p == '\t'))
      {

         p++;

      }

      if (p < pEnd && *p == '+')
      {

         p++;

      }

      // A number starts with a digit or a point: no "inf" or "nan".
      const char * pFirst = p < pEnd && *p == '-' ? p + 1 : p;

      if (pFirst >= pEnd || !((*pFirst >= '0' && *pFirst <= '9') || *pFirst == '.'))
      {

         return false;

      }

      auto result = std::from_chars(p, pEnd, dNumber);

      if (ppszEnd)
      {

         *ppszEnd = result.ptr;

      }

      if (result.ec == std::errc::result_out_of_range)
      {

         // The reader leaves the number as it was: beyond the range it is infinite, so
         // the bounds take it, and below it zero.
         const double dMagnitude = ::tinyexpr::out_of_range_magnitude(pFirst, result.ptr);

         dNumber = *p == '-' ? -dMagnitude : dMagnitude;

         return true;

      }

      return result.ec == std::errc();

   }


   template < typename NUMBER >
   IntBox < NUMBER >::IntBox(::nanoui::Widget * pwidgetParent) :
      ::nanoui::TextBox(pwidgetParent, "Untitled"),
      m_iMinimum(std::numeric_limits < NUMBER >::min()),
      m_iMaximum(std::numeric_limits < NUMBER >::max())
   {

      m_strDefaultValue = "0";

      set_value(0);

   }


   template < typename NUMBER >
   IntBox < NUMBER >::~IntBox()
   {

      cancel_repeats();

   }


   template < typename NUMBER >
   void IntBox < NUMBER >::set_value(NUMBER i)
   {

      i = i < m_iMinimum ? m_iMinimum : i;

      i = i > m_iMaximum ? m_iMaximum : i;

      ::string str;

      str.format("%lld", (long long) i);

      ::nanoui::TextBox::set_value(str);

   }


   template < typename NUMBER >
   NUMBER IntBox < NUMBER >::value()
   {

      long long iNumber = 0;

      if (!evaluate_whole_number(m_strValue, iNumber))
      {

         return 0;

      }

      if (iNumber > (long long) std::numeric_limits < NUMBER >::max())
      {

         return std::numeric_limits < NUMBER >::max();

      }

      if (iNumber < (long long) std::numeric_limits < NUMBER >::min())
      {

         return std::numeric_limits < NUMBER >::min();

      }

      return (NUMBER) iNumber;

   }


   template < typename NUMBER >
   void IntBox < NUMBER >::set_callback(const ::function < void(NUMBER) > & callback)
   {

      auto pbox = this;

      m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([pbox, callback](const ::scoped_string & scopedstr)
      {

         long long iNumber = 0;

         // What does not evaluate keeps the previous value.
         if (!evaluate_whole_number(scopedstr, iNumber))
         {

            return false;

         }

         const auto iMaximum = (long long) std::numeric_limits < NUMBER >::max();

         const auto iMinimum = (long long) std::numeric_limits < NUMBER >::min();

         pbox->set_value((NUMBER) (iNumber > iMaximum ? iMaximum : (iNumber < iMinimum ? iMinimum : iNumber)));

         if (callback.is_set())
         {

            callback(pbox->value());

         }

         return true;

      });

   }


   template < typename NUMBER >
   void IntBox < NUMBER >::call_commit()
   {

      if (m_callbackCommit.is_set())
      {

         const ::string str(m_strValue);

         m_callbackCommit(str);

      }

   }


   template < typename NUMBER >
   void IntBox < NUMBER >::step(int iDirection)
   {

      set_value(stepped(value(), iDirection == SPIN_UP ? 1 : -1));

      call_commit();

   }


   template < typename NUMBER >
   NUMBER IntBox < NUMBER >::stepped(NUMBER iValue, long long iSteps) const
   {

      // In 64 bits: a step past the end of the type stops there instead of wrapping.
      const long long iStepped = (long long) iValue + iSteps * (long long) m_iStep;

      return (NUMBER) std::clamp(iStepped, (long long) std::numeric_limits < NUMBER >::min(), (long long) std::numeric_limits < NUMBER >::max());

   }


   template < typename NUMBER >
   bool IntBox < NUMBER >::step_stays_in_bounds(int iDirection)
   {

      const long long iValue = value();

      if (iDirection == SPIN_UP)
      {

         return (long long) m_iMaximum >= iValue + (long long) m_iStep;

      }

      return iValue - (long long) m_iStep >= (long long) m_iMinimum;

   }


   template < typename NUMBER >
   ::string IntBox < NUMBER >::repeat_key(int iStage, int iDirection)
   {

      ::string str;

      str.format("IntBox %p repeat %d %d", (void *) this, iStage, iDirection);

      return str;

   }


   template < typename NUMBER >
   void IntBox < NUMBER >::cancel_repeats()
   {

      if (!m_pinteractionRepeat)
      {

         return;

      }

      for (int iStage = 1; iStage <= 3; iStage++)
      {

         for (int iDirection = SPIN_UP; iDirection <= SPIN_DOWN; iDirection++)
         {

            m_pinteractionRepeat->cancel_procedure(repeat_key(iStage, iDirection));

         }

      }

   }


   template < typename NUMBER >
   void IntBox < NUMBER >::detach()
   {

      cancel_repeats();

      m_pinteractionRepeat.release();

      ::nanoui::TextBox::detach();

   }


   template < typename NUMBER >
   void IntBox < NUMBER >::schedule_stage(int iStage, int iDirection)
   {

      if (!m_pinteractionRepeat)
      {

         m_pinteractionRepeat = host();

      }

      if (!m_pinteractionRepeat)
      {

         return;

      }

      // The procedure keeps the box alive; its dispose cancels the procedure.
      ::pointer < ::nanoui::IntBox < NUMBER > > pbox(this);

      m_pinteractionRepeat->schedule_procedure(repeat_key(iStage, iDirection), stage_period(iStage), ::procedure_of([pbox, iStage, iDirection]()
      {

         pbox->run_stage(iStage, iDirection);

      }), true);

   }


   template < typename NUMBER >
   void IntBox < NUMBER >::run_stage(int iStage, int iDirection)
   {

      if (!m_pinteractionRepeat)
      {

         return;

      }

      if (iStage == 1)
      {

         m_pinteractionRepeat->cancel_procedure(repeat_key(1, iDirection));

         m_iRepeatCount = 0;

         schedule_stage(2, iDirection);

         return;

      }

      if (m_iSpinPressArea != iDirection || !step_stays_in_bounds(iDirection))
      {

         m_pinteractionRepeat->cancel_procedure(repeat_key(iStage, iDirection));

         return;

      }

      m_iRepeatCount++;

      step(iDirection);

      if (iStage == 2 && m_iRepeatCount >= 6)
      {

         m_pinteractionRepeat->cancel_procedure(repeat_key(2, iDirection));

         schedule_stage(3, iDirection);

      }

   }


   template < typename NUMBER >
   bool IntBox < NUMBER >::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
   {

      if (bDown && (m_bEditable || m_bSpinnable))
      {

         m_iValueAtPress = value();

      }

      m_iSpinPressArea = (int) spin_area(point);

      if (m_bSpinnable && m_iSpinPressArea != 0)
      {

         if (bDown)
         {

            step(m_iSpinPressArea);

            schedule_stage(1, m_iSpinPressArea);

            return true;

         }

         m_iSpinPressArea = 0;

         cancel_repeats();

      }

      return ::nanoui::TextBox::mouse_button_event(point, iButton, bDown, bFlag, iModifiers);

   }


   template < typename NUMBER >
   bool IntBox < NUMBER >::mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers)
   {

      if (::nanoui::TextBox::mouse_motion_event(point, sizeRelative, bButton, iModifiers))
      {

         return true;

      }

      if (!bButton || !m_bSpinnable || focused() || !(iModifiers & RIGHT_BUTTON_HELD) || !is_pressed())
      {

         return false;

      }

      set_value(stepped(m_iValueAtPress, (long long) ((float) (point.x - m_pointMouseDown.x) / 10.f)));

      call_commit();

      return true;

   }


   template < typename NUMBER >
   bool IntBox < NUMBER >::scroll_event(const ::point_type < int > & point, const ::size_type < float > & sizeDelta)
   {

      if (::nanoui::Widget::scroll_event(point, sizeDelta))
      {

         return true;

      }

      if (!m_bSpinnable || focused())
      {

         return false;

      }

      step(sizeDelta.cy > 0.f ? SPIN_UP : SPIN_DOWN);

      return true;

   }


   template < typename NUMBER >
   FloatBox < NUMBER >::FloatBox(::nanoui::Widget * pwidgetParent, NUMBER fValue) :
      ::nanoui::TextBox(pwidgetParent, "Untitled"),
      m_strNumberFormat("%.4g"),
      m_fMinimum(std::numeric_limits < NUMBER >::lowest()),
      m_fMaximum(std::numeric_limits < NUMBER >::max())
   {

      m_strDefaultValue = "0";

      // Both exponent letters: an upper-case E is an exponent too.
      m_strFormat = "[-+]?[0-9]*\\.?[0-9]+([eE][-+]?[0-9]+)?";

      set_value(fValue);

   }


   template < typename NUMBER >
   FloatBox < NUMBER >::~FloatBox() = default;


   template < typename NUMBER >
   NUMBER FloatBox < NUMBER >::bounded(NUMBER f)
   {

      // Not a number: the box keeps the number it shows, within the bounds.
      if (std::isnan(f))
      {

         f = value();

      }

      f = f < m_fMinimum ? m_fMinimum : f;

      if ((double) f - (double) m_fMaximum > MAXIMUM_TOLERANCE)
      {

         f = m_fMaximum;

      }

      return f;

   }


   template < typename NUMBER >
   void FloatBox < NUMBER >::set_value(NUMBER f)
   {

      f = bounded(f);

      char sz[64];

      std::snprintf(sz, sizeof(sz), m_strNumberFormat.c_str(), (double) f);

      ::nanoui::TextBox::set_value(sz);

   }


   template < typename NUMBER >
   NUMBER FloatBox < NUMBER >::value()
   {

      double d = 0.0;

      if (!read_leading_number(m_strValue, d))
      {

         return 0;

      }

      // The largest number printed with four digits reads above the range: narrowing keeps it finite.
      if (d > (double) std::numeric_limits < NUMBER >::max())
      {

         return std::numeric_limits < NUMBER >::max();

      }

      if (d < (double) std::numeric_limits < NUMBER >::lowest())
      {

         return std::numeric_limits < NUMBER >::lowest();

      }

      return (NUMBER) d;

   }


   template < typename NUMBER >
   void FloatBox < NUMBER >::set_callback(const ::function < void(NUMBER) > & callback)
   {

      auto pbox = this;

      m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([pbox, callback](const ::scoped_string & scopedstr)
      {

         double d = 0.0;

         const char * pszEnd = nullptr;

         if (!read_leading_number(scopedstr, d, &pszEnd))
         {

            d = 0.0;

         }
         else if (holds_digit(pszEnd, scopedstr.end()))
         {

            // "1,5" or "1 500": the reading would keep the 1 and drop the rest of the number.
            return false;

         }

         // The number as typed, held within the bounds: the text shows it to four digits,
         // and a 359.9999 read back from "360" would be a whole turn.
         const NUMBER f = pbox->bounded((NUMBER) d);

         pbox->set_value(f);

         if (callback.is_set())
         {

            callback(f);

         }

         return true;

      });

   }


   template < typename NUMBER >
   void FloatBox < NUMBER >::call_commit()
   {

      if (m_callbackCommit.is_set())
      {

         const ::string str(m_strValue);

         m_callbackCommit(str);

      }

   }


   template < typename NUMBER >
   bool FloatBox < NUMBER >::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
   {

      if (bDown && (m_bEditable || m_bSpinnable))
      {

         m_fValueAtPress = value();

      }

      const auto espinarea = spin_area(point);

      if (m_bSpinnable && espinarea != e_spin_area_none && bDown && !focused())
      {

         set_value(espinarea == e_spin_area_up ? value() + m_fStep : value() - m_fStep);

         call_commit();

         return true;

      }

      return ::nanoui::TextBox::mouse_button_event(point, iButton, bDown, bFlag, iModifiers);

   }


   template < typename NUMBER >
   bool FloatBox < NUMBER >::mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers)
   {

      if (::nanoui::TextBox::mouse_motion_event(point, sizeRelative, bButton, iModifiers))
      {

         return true;

      }

      if (!bButton || !m_bSpinnable || focused() || !(iModifiers & RIGHT_BUTTON_HELD) || m_pointMouseDown.x == -1)
      {

         return false;

      }

      set_value(m_fValueAtPress + (NUMBER) (int) ((float) (point.x - m_pointMouseDown.x) / 10.f) * m_fStep);

      call_commit();

      return true;

   }


   template < typename NUMBER >
   bool FloatBox < NUMBER >::scroll_event(const ::point_type < int > & point, const ::size_type < float > & sizeDelta)
   {

      if (::nanoui::Widget::scroll_event(point, sizeDelta))
      {

         return true;

      }

      if (!m_bSpinnable || focused())
      {

         return false;

      }

      set_value(sizeDelta.cy > 0.f ? value() + m_fStep : value() - m_fStep);

      call_commit();

      return true;

   }


   template class IntBox < int >;
   template class FloatBox < float >;


} // namespace nanoui
