#pragma once


#include "veru/file/watch.h"

#include <windows.h>

#include <atomic>


namespace veru_windows
{


   // A folder read with ReadDirectoryChangesW, its completions run on the watcher's thread.
   class file_watch :
      virtual public ::file::watch
   {
   public:


      static constexpr DWORD BUFFER_SIZE = 0x8000;
      static constexpr DWORD NOTIFY_FILTER = 0x59;


      OVERLAPPED m_overlapped{};
      HANDLE m_hDirectory = INVALID_HANDLE_VALUE;
      alignas(DWORD) unsigned char m_buffer[BUFFER_SIZE];
      DWORD m_dwNotifyFilter = NOTIFY_FILTER;
      std::atomic < bool > m_bReadAgain{ false };
      std::atomic < bool > m_bStopping{ false };
      // Held while a read is outstanding, so that a watch released on another thread keeps
      // its buffer and record until the cancelled read has completed.
      ::pointer < ::file::watch > m_pwatchReading;
      // The outstanding reads of the watcher that issued this watch's read.
      std::atomic < int > * m_piReadingCount = nullptr;


      file_watch();
      ~file_watch() override;


      bool open(const ::file::path & path, bool bRecursive) override;
      bool step() override;
      // Stops reading and cancels the outstanding read from any thread.
      long long finalize() override;

      // Always with the completion routine: a read issued without it would never let the
      // watch go.
      virtual bool read_changes();
      // The records of one completed read; an overflow (nothing delivered, with no error or
      // with ERROR_NOTIFY_ENUM_DIR) becomes one e_action_none with an empty name, so that
      // listeners rescan. Records are walked by their offsets and bounded by the bytes
      // delivered, without assuming padding after the last one.
      virtual void on_read_completed(DWORD dwError, DWORD dwBytes);
      bool is_reading() const { return m_pwatchReading.is_set(); }


      static unsigned int action_of(DWORD dwAction);


   protected:


      void begin_read();
      void end_read();
      void dispatch_records(DWORD dwBytes);
      void dispatch_overflow();


   };


} // namespace veru_windows
