#include "veru/windowing/monitor.h"
#include "veru/windowing/windowing_display.h"


namespace windowing
{


   namespace
   {


      bool all_sides_set(const ::rectangle_i32 & rectangle)
      {

         return rectangle.left != monitor::s_iUnset
            && rectangle.top != monitor::s_iUnset
            && rectangle.right != monitor::s_iUnset
            && rectangle.bottom != monitor::s_iUnset;

      }


      void apply_fixed_side(int & iSide, int iFixed)
      {

         if (iFixed != monitor::s_iUnset)
         {

            iSide = iFixed;

         }

      }


   } // namespace


   monitor::monitor() = default;


   monitor::~monitor() = default;


   bool monitor::set_color_temperature(unsigned int, double, double)
   {

      return false;

   }


   void monitor::monitor_rectangle(::rectangle_i32 & rectangle)
   {

      if (::is_set(m_pdisplay))
      {

         m_pdisplay->_get_monitor_rectangle(m_iIndex, m_rectangleMonitor);

      }

      rectangle = m_rectangleMonitor;

   }


   void monitor::workspace_rectangle(::rectangle_i32 & rectangle)
   {

      if (all_sides_set(m_rectangleFixedWorkspace))
      {

         rectangle = m_rectangleFixedWorkspace;

         return;

      }

      // A cached work area is answered as the platform gave it.
      if (all_sides_set(m_rectangleWorkspace))
      {

         rectangle = m_rectangleWorkspace;

         return;

      }

      _workspace_rectangle(rectangle);

      apply_fixed_side(rectangle.left, m_rectangleFixedWorkspace.left);

      apply_fixed_side(rectangle.top, m_rectangleFixedWorkspace.top);

      apply_fixed_side(rectangle.right, m_rectangleFixedWorkspace.right);

      apply_fixed_side(rectangle.bottom, m_rectangleFixedWorkspace.bottom);

   }


   void monitor::_workspace_rectangle(::rectangle_i32 & rectangle)
   {

      trace_information_format("monitor::_workspace_rectangle");

      ::rectangle_i32 rectangleMonitor;

      monitor_rectangle(rectangleMonitor);

      trace_information_format("monitor::_workspace_rectangle monitor_rectangle : %s", ::windowing::xy_wh(rectangleMonitor).c_str());

      if (::is_null(m_pdisplay))
      {

         rectangle = m_rectangleWorkspace;

         return;

      }

      for (const auto & rectangleWorkArea : m_pdisplay->m_rectangleaWorkArea)
      {

         if (::windowing::is_inside(rectangleWorkArea, rectangleMonitor))
         {

            rectangle = rectangleWorkArea;

            return;

         }

      }

      m_pdisplay->_get_workspace_rectangle(m_iIndex, m_rectangleWorkspace);

      rectangle = m_rectangleWorkspace;

   }


   void monitor::set_fixed_workspace(const ::rectangle_i32 & rectangle)
   {

      m_rectangleFixedWorkspace = rectangle;

   }


   void monitor::set_fixed_workspace_left(int iLeft)
   {

      set_fixed_side(m_rectangleFixedWorkspace.left, iLeft, "left");

   }


   void monitor::set_fixed_workspace_top(int iTop)
   {

      set_fixed_side(m_rectangleFixedWorkspace.top, iTop, "top");

   }


   void monitor::set_fixed_workspace_right(int iRight)
   {

      set_fixed_side(m_rectangleFixedWorkspace.right, iRight, "right");

   }


   void monitor::set_fixed_workspace_bottom(int iBottom)
   {

      set_fixed_side(m_rectangleFixedWorkspace.bottom, iBottom, "bottom");

   }


   void monitor::set_fixed_side(int & iSide, int iValue, const char * pszSide)
   {

      trace_information_format("monitor::fixed_workspace %s : %d", pszSide, iValue);

      iSide = iValue;

   }


} // namespace windowing
