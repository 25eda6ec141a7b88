#include "veru/function/thread_flag.h"


namespace
{


   constexpr int THREAD_FLAG_WORD_COUNT = 4;

   thread_local unsigned long long t_uaThreadFlagWord[THREAD_FLAG_WORD_COUNT] = {};


   bool is_thread_flag_bit(int iBit)
   {

      return iBit >= 0 && iBit < THREAD_FLAG_WORD_COUNT * 64;

   }


} // namespace


thread_flag::thread_flag(int iBit) :
   m_iBit(iBit),
   m_bValue(::thread_flag_bit(iBit))
{

}


void thread_flag::apply() const
{

   ::set_thread_flag_bit(m_iBit, m_bValue);

}


bool thread_flag_bit(int iBit)
{

   if (!is_thread_flag_bit(iBit))
   {

      return false;

   }

   return (t_uaThreadFlagWord[iBit / 64] >> (iBit % 64)) & 1ull;

}


void set_thread_flag_bit(int iBit, bool bValue)
{

   if (!is_thread_flag_bit(iBit))
   {

      return;

   }

   auto uMask = 1ull << (iBit % 64);

   auto & uWord = t_uaThreadFlagWord[iBit / 64];

   uWord = bValue ? (uWord | uMask) : (uWord & ~uMask);

}
