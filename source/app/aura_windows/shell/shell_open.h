#pragma once


#include "aura/shell/shell_open.h"


struct HDDEDATA__;
struct HSZ__;
struct HCONV__;


namespace aura_windows
{


   // The shell-open server over DDE: the service "vestrel" with the topic "::auraverusystem()".
   // One per process; it runs on the thread that starts it, whose message loop serves it.
   class shell_open :
      virtual public ::shell_open
   {
   public:


      ::HSZ__ * m_hszService = nullptr;
      ::HSZ__ * m_hszTopic = nullptr;
      unsigned int m_idInstance = 0;


      shell_open();
      ~shell_open() override;


      // True when the service is registered; a failure leaves nothing behind.
      bool initialize_shell_open() override;
      // The registration, the string handles and the instance are let go.
      long long finalize() override;

      // What DDEML calls for every transaction of the server's instance.
      static ::HDDEDATA__ * __stdcall dde_callback(unsigned int uType, unsigned int uFormat, ::HCONV__ * hconv, ::HSZ__ * hsz1, ::HSZ__ * hsz2, ::HDDEDATA__ * hdata, unsigned long long uData1, unsigned long long uData2);

      // An execute command's text: at most the bytes the data holds, up to its first NUL.
      static ::string execute_text(::HDDEDATA__ * hdata);


   protected:


      void release_dde();
      bool accepts_conversation(::HSZ__ * hszTopic, ::HSZ__ * hszService);


   };


} // namespace aura_windows
