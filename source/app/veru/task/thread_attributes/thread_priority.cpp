#include "veru/task/thread_attributes/thread_priority.h"


namespace
{


   // The Windows values (THREAD_PRIORITY_*).
   constexpr int WINDOWS_IDLE = -15;
   constexpr int WINDOWS_LOWEST = -2;
   constexpr int WINDOWS_BELOW_NORMAL = -1;
   constexpr int WINDOWS_NORMAL = 0;
   constexpr int WINDOWS_ABOVE_NORMAL = 1;
   constexpr int WINDOWS_HIGHEST = 2;
   constexpr int WINDOWS_TIME_CRITICAL = 15;


} // namespace


int windows_thread_priority(int iFrameworkPriority)
{

   if (iFrameworkPriority < 0)
   {

      return WINDOWS_NORMAL;

   }

   if (iFrameworkPriority <= 1)
   {

      return WINDOWS_IDLE;

   }

   if (iFrameworkPriority <= 48)
   {

      return WINDOWS_LOWEST;

   }

   switch (iFrameworkPriority)
   {
   case 49:
      return WINDOWS_BELOW_NORMAL;
   case 50:
      return WINDOWS_NORMAL;
   case 51:
      return WINDOWS_ABOVE_NORMAL;
   case 52:
      return WINDOWS_HIGHEST;
   default:
      return WINDOWS_TIME_CRITICAL;
   }

}


int framework_thread_priority(int iWindowsPriority)
{

   if (iWindowsPriority <= WINDOWS_IDLE)
   {

      return e_thread_priority_idle;

   }

   if (iWindowsPriority <= WINDOWS_LOWEST)
   {

      return e_thread_priority_lowest;

   }

   switch (iWindowsPriority)
   {
   case WINDOWS_BELOW_NORMAL:
      return e_thread_priority_below_normal;
   case WINDOWS_NORMAL:
      return e_thread_priority_normal;
   case WINDOWS_ABOVE_NORMAL:
      return e_thread_priority_above_normal;
   case WINDOWS_HIGHEST:
      return e_thread_priority_highest;
   default:
      return e_thread_priority_time_critical;
   }

}
