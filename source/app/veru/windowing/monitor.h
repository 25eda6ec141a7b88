#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/matter/matter.h"


namespace windowing
{


   class display;


   // One monitor of a display: its rectangle as last read, and the workspace with the sides
   // a caller fixed (a side of 0x80000000 is unset).
   class monitor :
      virtual public ::matter
   {
   public:


      static constexpr int s_iUnset = (int) 0x80000000;


      long long m_iIndex = -1;
      ::rectangle_i32 m_rectangleMonitor{};
      ::rectangle_i32 m_rectangleWorkspace{ s_iUnset, s_iUnset, s_iUnset, s_iUnset };
      ::rectangle_i32 m_rectangleFixedWorkspace{ s_iUnset, s_iUnset, s_iUnset, s_iUnset };
      // The display owns its monitors, so the way back is not counted.
      ::windowing::display * m_pdisplay = nullptr;


      monitor();
      ~monitor() override;


      virtual void monitor_rectangle(::rectangle_i32 & rectangle);
      virtual void workspace_rectangle(::rectangle_i32 & rectangle);
      virtual void _workspace_rectangle(::rectangle_i32 & rectangle);
      virtual void set_fixed_workspace(const ::rectangle_i32 & rectangle);
      virtual void set_fixed_workspace_left(int iLeft);
      virtual void set_fixed_workspace_top(int iTop);
      virtual void set_fixed_workspace_right(int iRight);
      virtual void set_fixed_workspace_bottom(int iBottom);
      // The monitor's own colour balance from a temperature, a brightness and a gamma; a monitor
      // without colour controls changes nothing and answers false.
      virtual bool set_color_temperature(unsigned int uKelvin, double dBrightness, double dGamma);


   protected:


      void set_fixed_side(int & iSide, int iValue, const char * pszSide);


   };


} // namespace windowing
