#pragma once


#include "apex/interprocess/base.h"


struct HWND__;
namespace veru { class time; }


namespace apex_windows
{


   // Both ends of a channel are one message-only window, found by class and name.
   class interprocess_base :
      virtual public ::interprocess::base
   {
   public:


      HWND__ * m_hwnd = nullptr;
      ::string m_strChannelWindows;


      interprocess_base();
      ~interprocess_base() override;


   };


   // The class of every channel window.
   extern const wchar_t * const g_pszChannelWindowClass;


   // The record's marker: 0x80000000 sign-extended, as 32-bit senders write it.
   constexpr unsigned long long e_copy_data_call = 0xFFFFFFFF80000000ULL;


   // The milliseconds a send may wait: seconds x 1000 + nanoseconds / 1000000, at most
   // 4294967295; the infinite time is not a time-out at all (answered as -1).
   long long copy_data_timeout_milliseconds(const ::veru::time & time);


} // namespace apex_windows
