#include "led_design/document/block_file_sink.h"

#include <algorithm>
#include <cstring>
#include <ostream>


namespace
{


   // Large enough that each write is one large file write, small enough that the last block's
   // write, which nothing overlaps, stays short.
   constexpr size_t s_cbBlock = 4 * 1024 * 1024;

   constexpr int s_iBlocksAtMost = 3;


} // namespace


block_file_sink::block_file_sink(std::ostream & stream) :
   m_stream(stream),
   m_iBlocks(0),
   m_bEnd(false)
{

   m_thread = std::thread([this]() { write_blocks(); });

}


block_file_sink::~block_file_sink()
{

   finish();

}


void block_file_sink::write(const void * pdata, memsize iSize)
{

   auto pbyte = (const char *) pdata;

   while (iSize > 0)
   {

      if (!m_pblockFilling)
      {

         m_pblockFilling = take_free_block();

      }

      size_t cbTaken = std::min((size_t) iSize, s_cbBlock - m_pblockFilling->size());

      m_pblockFilling->insert(m_pblockFilling->end(), pbyte, pbyte + cbTaken);

      pbyte += cbTaken;

      iSize -= (memsize) cbTaken;

      if (m_pblockFilling->size() == s_cbBlock)
      {

         hand_over_filling_block();

      }

   }

}


void block_file_sink::finish()
{

   if (!m_thread.joinable())
   {

      return;

   }

   if (m_pblockFilling && !m_pblockFilling->empty())
   {

      hand_over_filling_block();

   }

   {

      std::lock_guard < std::mutex > lock(m_mutex);

      m_bEnd = true;

   }

   m_condition.notify_all();

   m_thread.join();

}


void block_file_sink::hand_over_filling_block()
{

   {

      std::lock_guard < std::mutex > lock(m_mutex);

      m_blockaFull.push_back(std::move(m_pblockFilling));

   }

   m_condition.notify_all();

}


std::unique_ptr < block_file_sink::block > block_file_sink::take_free_block()
{

   std::unique_lock < std::mutex > lock(m_mutex);

   if (m_blockaFree.empty() && m_iBlocks < s_iBlocksAtMost)
   {

      m_iBlocks++;

      auto pblock = std::make_unique < block >();

      pblock->reserve(s_cbBlock);

      return pblock;

   }

   m_condition.wait(lock, [this]() { return !m_blockaFree.empty(); });

   auto pblock = std::move(m_blockaFree.back());

   m_blockaFree.pop_back();

   return pblock;

}


void block_file_sink::write_blocks()
{

   std::unique_lock < std::mutex > lock(m_mutex);

   while (true)
   {

      m_condition.wait(lock, [this]() { return m_bEnd || !m_blockaFull.empty(); });

      if (m_blockaFull.empty())
      {

         return;

      }

      auto pblock = std::move(m_blockaFull.front());

      m_blockaFull.pop_front();

      lock.unlock();

      m_stream.write(pblock->data(), (std::streamsize) pblock->size());

      pblock->clear();

      lock.lock();

      m_blockaFree.push_back(std::move(pblock));

      m_condition.notify_all();

   }

}
