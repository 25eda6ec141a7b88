#include "apex_windows/interprocess/interprocess_base.h"

#include "veru/task/time.h"


namespace apex_windows
{


   const wchar_t * const g_pszChannelWindowClass = L"small_ipc_rx_::color::e_channel_message_queue_class";


   interprocess_base::interprocess_base() = default;


   interprocess_base::~interprocess_base() = default;


   long long copy_data_timeout_milliseconds(const ::veru::time & time)
   {

      if (time.is_infinite())
      {

         return -1;

      }

      constexpr long long iMaximum = 4294967295LL;

      // Before the product: a very negative time would wrap to a long wait.
      if (time.m_iSecond < 0)
      {

         return 0;

      }

      if (time.m_iSecond > iMaximum / 1000)
      {

         return iMaximum;

      }

      long long iMilliseconds = time.m_iSecond * 1000LL + time.m_iNanosecond / 1'000'000LL;

      if (iMilliseconds < 0)
      {

         return 0;

      }

      return iMilliseconds > iMaximum ? iMaximum : iMilliseconds;

   }


} // namespace apex_windows
