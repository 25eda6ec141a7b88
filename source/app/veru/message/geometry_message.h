#pragma once


#include "veru/geometry/point_type.h"
#include "veru/geometry/size_type.h"
#include "veru/message/enum_scroll_command.h"
#include "veru/user/interaction/user_message.h"


// The typed window messages that carry positions and sizes.
namespace message
{


   class size :
      public ::user::message
   {
   public:


      unsigned int m_nType = 0;
      ::size_i32 m_size;


      size();
      ~size() override;


   };


   class reposition :
      public ::user::message
   {
   public:


      ::point_i32 m_pointPosition;


      reposition();
      ~reposition() override;


   };


   class nc_hit_test :
      public ::user::message
   {
   public:


      ::point_i32 m_pointHit;


      nc_hit_test();
      ~nc_hit_test() override;


   };


   // The system's own record of the message, in this process's memory.
   class window_pos :
      public ::user::message
   {
   public:


      void * m_pWindowPos = nullptr;


      window_pos();
      ~window_pos() override;


   };


   class nc_calc_size :
      public ::user::message
   {
   public:


      void * m_pNcCalcSizeParams = nullptr;


      nc_calc_size();
      ~nc_calc_size() override;


   };


   class scroll :
      public ::user::message
   {
   public:


      ::enum_scroll_command m_ecommand = ::e_scroll_command_line_back;
      // The lowest finite double stands for no position.
      double m_dPosition = no_position();
      unsigned long long m_oswindowScrollBar = 0;


      scroll();
      ~scroll() override;


      static constexpr double no_position() { return -1.7976931348623157e308; }
      bool has_position() const { return m_dPosition != no_position(); }


   };


} // namespace message
