#pragma once


#include <windows.h>
#include <objidl.h>

#include <atomic>
#include <mutex>
#include <set>


namespace windows_test
{


   // Registered while it lives: counts the task allocator's blocks made and freed, and keeps
   // the blocks the making thread took and did not give back (other threads' are not kept).
   class task_memory_spy :
      public IMallocSpy
   {
   public:


      std::atomic < int > m_iAllocated = 0;
      std::atomic < int > m_iFreed = 0;
      DWORD m_dwThread = ::GetCurrentThreadId();
      std::mutex m_mutex;
      std::set < void * > m_setHeld;
      bool m_bRegistered = false;


      task_memory_spy() { m_bRegistered = SUCCEEDED(::CoRegisterMallocSpy(this)); }
      ~task_memory_spy() { if (m_bRegistered) ::CoRevokeMallocSpy(); }


      size_t held_count()
      {

         std::scoped_lock lock(m_mutex);

         return m_setHeld.size();

      }


      HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void ** ppv) override
      {

         if (riid == IID_IUnknown || riid == IID_IMallocSpy)
         {

            *ppv = static_cast < IMallocSpy * >(this);

            return S_OK;

         }

         *ppv = nullptr;

         return E_NOINTERFACE;

      }


      ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
      ULONG STDMETHODCALLTYPE Release() override { return 1; }
      SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T cbRequest) override { return cbRequest; }
      void * STDMETHODCALLTYPE PostAlloc(void * pActual) override { if (pActual) m_iAllocated++; hold(pActual); return pActual; }
      void * STDMETHODCALLTYPE PreFree(void * pRequest, BOOL) override { if (pRequest) m_iFreed++; let_go(pRequest); return pRequest; }
      void STDMETHODCALLTYPE PostFree(BOOL) override {}
      SIZE_T STDMETHODCALLTYPE PreRealloc(void * pRequest, SIZE_T cbRequest, void ** ppNewRequest, BOOL) override { let_go(pRequest); *ppNewRequest = pRequest; return cbRequest; }
      void * STDMETHODCALLTYPE PostRealloc(void * pActual, BOOL) override { hold(pActual); return pActual; }
      void * STDMETHODCALLTYPE PreGetSize(void * pRequest, BOOL) override { return pRequest; }
      SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T cbActual, BOOL) override { return cbActual; }
      void * STDMETHODCALLTYPE PreDidAlloc(void * pRequest, BOOL) override { return pRequest; }
      int STDMETHODCALLTYPE PostDidAlloc(void *, BOOL, int fActual) override { return fActual; }
      void STDMETHODCALLTYPE PreHeapMinimize() override {}
      void STDMETHODCALLTYPE PostHeapMinimize() override {}


   private:


      void hold(void * p)
      {

         if (p && ::GetCurrentThreadId() == m_dwThread)
         {

            std::scoped_lock lock(m_mutex);

            m_setHeld.insert(p);

         }

      }


      void let_go(void * p)
      {

         std::scoped_lock lock(m_mutex);

         m_setHeld.erase(p);

      }


   };


} // namespace windows_test
