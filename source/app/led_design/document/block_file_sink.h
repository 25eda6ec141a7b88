#pragma once


#include "veru/image/byte_sink.h"

#include <condition_variable>
#include <deque>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>


// Bytes gathered into large blocks that a thread of the sink's own writes to the stream while
// the encoder goes on: the file's write overlaps the encoding instead of following it.
class block_file_sink :
   public ::image::byte_sink
{
public:


   explicit block_file_sink(std::ostream & stream);
   ~block_file_sink() override;


   void write(const void * pdata, memsize iSize) override;

   // Every byte handed to the stream; the stream's own state tells whether the writes held.
   void finish();


protected:


   using block = std::vector < char >;


   std::ostream &                         m_stream;
   std::mutex                             m_mutex;
   std::condition_variable                m_condition;
   std::deque < std::unique_ptr < block > >  m_blockaFull;
   std::vector < std::unique_ptr < block > > m_blockaFree;
   std::unique_ptr < block >              m_pblockFilling;
   int                                    m_iBlocks;
   bool                                   m_bEnd;
   std::thread                            m_thread;


   void hand_over_filling_block();
   std::unique_ptr < block > take_free_block();
   void write_blocks();


};
