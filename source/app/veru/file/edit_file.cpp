#include "veru/file/edit_file.h"

#include "veru/exception/exception.h"
#include "veru/file/buffered_file.h"
#include "veru/file/file.h"
#include "veru/file/memory_file.h"

#include <algorithm>
#include <cstring>
#include <vector>


namespace file
{


   namespace
   {


      // A stretch of the bytes a read asks for that no edit has supplied yet: iDest counts
      // from the start of the read, iSource is where the stretch lies in the state the
      // history has been walked back to.
      struct edit_piece
      {

         memsize m_iDest;
         memsize m_iSource;
         memsize m_iLength;

      };


      // Stretches that meet in the read and in the source stay one, so that a run of edits
      // next to each other does not multiply them.
      void add_piece(std::vector < edit_piece > & piecea, const edit_piece & piece)
      {

         if (!piecea.empty())
         {

            auto & pieceLast = piecea.back();

            if (pieceLast.m_iDest + pieceLast.m_iLength == piece.m_iDest && pieceLast.m_iSource + pieceLast.m_iLength == piece.m_iSource)
            {

               pieceLast.m_iLength += piece.m_iLength;

               return;

            }

         }

         piecea.push_back(piece);

      }


      // Walks the stretches back through one edit: bytes the edit inserted are copied out,
      // the others move to where they lay before it (built in pieceaBefore, which the two
      // then swap, so that no edit allocates).
      void unmap_edit(::file::edit_item_base * pedititem, std::vector < edit_piece > & piecea, std::vector < edit_piece > & pieceaBefore, unsigned char * pb)
      {

         if (!pedititem)
         {

            return;

         }

         if (pedititem->m_pgroupmembers)
         {

            auto & itema = *pedititem->m_pgroupmembers;

            for (auto i = itema.get_count() - 1; i >= 0; i--)
            {

               unmap_edit(itema[i].m_p, piecea, pieceaBefore, pb);

            }

            return;

         }

         const memsize iPosition = pedititem->m_iPosition;

         const memsize iLength = pedititem->m_iDataLength;

         pieceaBefore.clear();

         for (const auto & piece : piecea)
         {

            const memsize iEnd = piece.m_iSource + piece.m_iLength;

            if (piece.m_iSource < iPosition)
            {

               add_piece(pieceaBefore, { piece.m_iDest, piece.m_iSource, std::min(iEnd, iPosition) - piece.m_iSource });

            }

            // After a deleted stretch the bytes lay iLength further on, after an inserted one
            // iLength earlier.
            const memsize iAfter = pedititem->m_bInsert ? std::max(piece.m_iSource, iPosition + iLength) : std::max(piece.m_iSource, iPosition);

            if (pedititem->m_bInsert)
            {

               const memsize iFrom = std::max(piece.m_iSource, iPosition);

               if (iFrom < std::min(iEnd, iAfter))
               {

                  ::memcpy(pb + piece.m_iDest + (iFrom - piece.m_iSource), pedititem->m_pdata + (iFrom - iPosition), (size_t) (std::min(iEnd, iAfter) - iFrom));

               }

            }

            if (iAfter < iEnd)
            {

               add_piece(pieceaBefore, { piece.m_iDest + (iAfter - piece.m_iSource), pedititem->m_bInsert ? iAfter - iLength : iAfter + iLength, iEnd - iAfter });

            }

         }

         piecea.swap(pieceaBefore);

      }


   } // namespace


   edit_file::edit_file()
   {

      m_pitemCurrent = this;

      m_pitemSaved = this;

   }


   edit_file::~edit_file() = default;


   bool edit_file::is_modified()
   {

      return m_pitemCurrent != m_pitemSaved;

   }


   bool edit_file::is_valid()
   {

      return true;

   }


   void edit_file::set_file(::pointer < ::file::file > & pfile)
   {

      if (!pfile)
      {

         throw ::exception();

      }

      if (!dynamic_cast < ::memory_file * >(pfile.m_p) && !dynamic_cast < ::file::buffered_file * >(pfile.m_p))
      {

         auto pbufferedfile = ::pointer < ::file::buffered_file >::adopt(new ::file::buffered_file(pfile));

         pbufferedfile->seek_to_begin();

         pbufferedfile->buffer(std::min(pfile->get_size(), pbufferedfile->get_buffer_size()));

         pfile = pbufferedfile;

      }

      m_pfile = pfile;

      m_iSize = m_pfile->get_size();

      m_pfile->seek_to_begin();

      m_iPosition = 0;

   }


   bool edit_file::reads_file_directly()
   {

      return m_pitemCurrent == m_pitemSaved && !m_pgroup;

   }


   void edit_file::seek(memsize iPosition)
   {

      if (reads_file_directly())
      {

         m_pfile->seek(iPosition);

         m_iPosition = m_pfile->get_position();

         return;

      }

      // Edited bytes are mapped at each read, so the position needs no reading up to it.
      m_iPosition = std::clamp < memsize >(iPosition, 0, m_iSize);

   }


   memsize edit_file::read(void * p, memsize iSize)
   {

      if (iSize <= 0 || !p)
      {

         return 0;

      }

      if (reads_file_directly())
      {

         m_pfile->seek(m_iPosition);

         memsize iRead = m_pfile->read(p, iSize);

         m_iPosition += std::max < memsize >(iRead, 0);

         return iRead;

      }

      return read_edited((unsigned char *) p, iSize);

   }


   memsize edit_file::read_edited(unsigned char * pb, memsize iSize)
   {

      const memsize iWanted = std::min(iSize, m_iSize - m_iPosition);

      if (iWanted <= 0)
      {

         return 0;

      }

      // The whole read goes back through the history once, newest edit first.
      std::vector < edit_piece > piecea { { 0, m_iPosition, iWanted } };

      std::vector < edit_piece > pieceaBefore;

      // The members of the open groups are the newest edits, the innermost group's last.
      for (auto pgroup = m_pgroup.m_p; pgroup && !piecea.empty(); pgroup = pgroup->m_pgroupParent.m_p)
      {

         unmap_edit(pgroup, piecea, pieceaBefore, pb);

      }

      for (auto pitem = m_pitemCurrent; pitem && pitem != this && !piecea.empty(); pitem = walk_back(pitem))
      {

         unmap_edit(object_of(pitem), piecea, pieceaBefore, pb);

      }

      // What no edit inserted lies in the file under the edits.
      for (const auto & piece : piecea)
      {

         m_pfile->seek(piece.m_iSource);

         const memsize iRead = m_pfile->read(pb + piece.m_iDest, piece.m_iLength);

         if (iRead < piece.m_iLength)
         {

            const memsize iCount = piece.m_iDest + std::max < memsize >(iRead, 0);

            m_iPosition += iCount;

            return iCount;

         }

      }

      m_iPosition += iWanted;

      return iWanted;

   }


   ::data::tree_item_base * edit_file::walk_back(::data::tree_item_base * pitem)
   {

      auto pitemPrevious = pitem->get_previous_sibling();

      return pitemPrevious ? pitemPrevious : pitem->get_parent();

   }


   void edit_file::write(const void * p, memsize iSize)
   {

      auto pinsertitem = insert(p, iSize);

      m_iPosition += pinsertitem->m_iDataLength;

   }


   ::pointer < ::file::insert_item > edit_file::insert(const void * p, memsize iSize)
   {

      auto pinsertitem = ::pointer < ::file::insert_item >::adopt(new ::file::insert_item(m_iPosition, p, std::max < memsize >(iSize, 0)));

      add_edit_item(pinsertitem);

      m_iSize += pinsertitem->m_iDataLength;

      return pinsertitem;

   }


   void edit_file::set_insert_data(::file::insert_item * pinsertitem, const ::block & block)
   {

      memsize iOld = pinsertitem->m_iDataLength;

      pinsertitem->set_data(block.data(), block.size());

      m_iSize += pinsertitem->m_iDataLength - iOld;

   }


   void edit_file::append_insert_data(::file::insert_item * pinsertitem, const ::block & block)
   {

      pinsertitem->append(block.data(), block.size());

      m_iSize += block.size();

   }


   ::pointer < ::file::delete_item > edit_file::remove(memsize iSize)
   {

      memsize iFrom = reads_file_directly() ? m_pfile->get_position() : m_iPosition;

      memsize n = std::min(iSize, m_iSize - iFrom);

      if (n <= 0)
      {

         return nullptr;

      }

      auto pdeleteitem = ::pointer < ::file::delete_item >::adopt(new ::file::delete_item());

      pdeleteitem->m_iPosition = m_iPosition;

      pdeleteitem->m_memory.set_size(n);

      seek(m_iPosition);

      memsize iRead = read(pdeleteitem->m_memory.data(), n);

      pdeleteitem->m_memory.set_size(std::max < memsize >(iRead, 0));

      pdeleteitem->refresh_data();

      add_edit_item(pdeleteitem);

      m_iSize -= pdeleteitem->m_iDataLength;

      return pdeleteitem;

   }


   void edit_file::add_edit_item(::file::edit_item_base * pedititem)
   {

      if (m_pgroup && pedititem != m_pgroup.m_p)
      {

         m_pgroup->m_itema.add(pedititem);

         return;

      }

      auto pitemCurrent = m_pitemCurrent;

      ::data::enum_relative erelative = ::data::e_relative_last_sibling;

      if (pitemCurrent == this || pitemCurrent->get_next_sibling())
      {

         erelative = ::data::e_relative_first_child;

      }

      // The insertion gives the new step its level: walking the whole history again for the
      // levels made each step cost more the longer the history grew.
      auto pitemNew = insert_item(pedititem, erelative, pitemCurrent, true);

      if (!pitemNew)
      {

         return;

      }

      pedititem->m_pitemRecordedAfter = pitemCurrent;

      m_pitemCurrent = pitemNew;

   }


   void edit_file::begin_group()
   {

      auto pgroup = ::pointer < ::file::edit_group_item >::adopt(new ::file::edit_group_item());

      pgroup->m_pgroupParent = m_pgroup;

      m_pgroup = pgroup;

   }


   void edit_file::end_group()
   {

      if (!m_pgroup)
      {

         return;

      }

      auto pgroup = m_pgroup;

      m_pgroup = pgroup->m_pgroupParent;

      // A closed inner group is a member of its outer group; the outermost goes into the tree.
      add_edit_item(pgroup);

      pgroup->m_pgroupParent.release();

   }


   ::pointer < ::file::edit_item_base > edit_file::undo()
   {

      if (m_pitemCurrent == this)
      {

         return nullptr;

      }

      ::pointer < ::file::edit_item_base > pedititem = object_of(m_pitemCurrent);

      m_iSize -= pedititem->get_delta();

      m_pitemCurrent = walk_back(m_pitemCurrent);

      return pedititem;

   }


   bool edit_file::can_redo_to(::data::tree_item_base * pitem)
   {

      if (!pitem || walk_back(pitem) != m_pitemCurrent)
      {

         return false;

      }

      auto pedititem = object_of(pitem);

      return pedititem && pedititem->m_pitemRecordedAfter == m_pitemCurrent;

   }


   ::pointer < ::file::edit_item_base > edit_file::redo()
   {

      auto pitemCurrent = m_pitemCurrent;

      ::data::tree_item_base * pitemFirstChildWithChildren = nullptr;

      for (::collection::index i = 0; i < pitemCurrent->get_children_count(); i++)
      {

         auto pitemChild = pitemCurrent->get_child_at(i);

         if (pitemChild->get_children_count() > 0)
         {

            pitemFirstChildWithChildren = pitemChild;

            break;

         }

      }

      ::data::tree_item_base * candidatea[] = { pitemFirstChildWithChildren, pitemCurrent->get_first_child(), pitemCurrent->get_next_sibling() };

      for (auto pitemNext : candidatea)
      {

         if (can_redo_to(pitemNext))
         {

            ::pointer < ::file::edit_item_base > pedititem = object_of(pitemNext);

            m_iSize += pedititem->get_delta();

            m_pitemCurrent = pitemNext;

            return pedititem;

         }

      }

      return nullptr;

   }


   long long edit_file::finalize()
   {

      if (m_pgroup)
      {

         m_pgroup->finalize();

         m_pgroup.release();

      }

      m_pitemCurrent = this;

      m_pitemSaved = this;

      return ::data::tree < ::file::edit_item_base >::finalize();

   }


} // namespace file
