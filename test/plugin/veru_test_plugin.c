/* A loadable library for the library-loading tests. It depends on nothing of the framework:
   its registration function only records that it ran and on which factory. */

#if defined(_WIN32)
#define VERU_TEST_PLUGIN_EXPORT __declspec(dllexport)
#else
#define VERU_TEST_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif


VERU_TEST_PLUGIN_EXPORT int veru_test_plugin_calls = 0;

VERU_TEST_PLUGIN_EXPORT void * veru_test_plugin_last_factory = 0;


VERU_TEST_PLUGIN_EXPORT void veru_test_plugin_factory(void * pfactory)
{

   /* Atomic: two library objects of this one handle may register at once. */
   __atomic_add_fetch(&veru_test_plugin_calls, 1, __ATOMIC_SEQ_CST);

   __atomic_store_n(&veru_test_plugin_last_factory, pfactory, __ATOMIC_SEQ_CST);

}
