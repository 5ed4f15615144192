# The SQLite core (cmake/sqlite-core.txt says which), built from the files
# scripts/setup unpacks into the cache folder, as a static library that only
# the engine's shared library links: one copy of SQLite in the process, whose
# functions the engine's library exports to its tests and benchmarks.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/sqlite-core.txt _core_lines REGEX "^[A-Z_]+=")
foreach(_line IN LISTS _core_lines)
  string(REGEX MATCH "^([A-Z_]+)=(.*)$" _ ${_line})
  set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

if(DEFINED ENV{XAVORA_DEPS_DIR})
  set(_deps "$ENV{XAVORA_DEPS_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_deps "$ENV{XDG_CACHE_HOME}/xavora")
else()
  set(_deps "$ENV{HOME}/.cache/xavora")
endif()
set(XAVORA_SQLITE_CORE_DIR "${_deps}/sqlite-core-${SQLITE_CORE_PACKAGE_VERSION}" CACHE PATH
    "The folder holding sqlite3.c and sqlite3.h of the SQLite core")
if(NOT EXISTS "${XAVORA_SQLITE_CORE_DIR}/sqlite3.c" OR NOT EXISTS "${XAVORA_SQLITE_CORE_DIR}/sqlite3.h")
  message(FATAL_ERROR "The SQLite core ${SQLITE_CORE_SQLITE_VERSION} is not in ${XAVORA_SQLITE_CORE_DIR}: run scripts/setup, which fetches it")
endif()

# SHA-1 on the processor's vector units.  The cipher's HMAC-SHA1 of every
# page read or written runs through the core's one block function,
# `sha1_transform`, which is generic C.  The build compiles a copy of the
# amalgamation, written into the build folder, in which that function's
# definition is renamed and a `sha1_transform` put before it that calls
# xav_sha1_blocks (platform/jet/detail/CoreSha1.c), which runs the SHA
# extensions' function where CPUID shows SHA-NI, SSSE3 and SSE4.1, else the
# AVX2 one where it shows AVX2, BMI1 and BMI2, else the SSSE3 one where it
# shows SSSE3 (each compiled for its instruction set alone), and the generic
# function everywhere else; the digest is the same either way (XavJet_tests
# compares them).  A core whose text differs stops the
# configure: see that the patch still fits the new core before changing it.
set(_core_source "${XAVORA_SQLITE_CORE_DIR}/sqlite3.c")
set(_core_patched "${CMAKE_CURRENT_BINARY_DIR}/sqlite-core/sqlite3.c")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_core_source}")
file(READ "${_core_source}" _core_text)
# Each patch stands beside one definition of the core, found in exactly these
# words once; otherwise the configure stops.
function(_xav_core_definition_once text definition name purpose)
  string(FIND "${text}" "${definition}" _at)
  string(FIND "${text}" "${definition}" _last REVERSE)
  if(_at EQUAL -1 OR NOT _at EQUAL _last)
    message(FATAL_ERROR "The SQLite core in ${XAVORA_SQLITE_CORE_DIR} does not define ${name} "
                        "once in the expected words; cmake/SqliteCore.cmake ${purpose}: "
                        "fit the patch to this core")
  endif()
endfunction()
set(_sha1_definition "SQLITE_PRIVATE\nvoid sha1_transform(sha1_ctx *context, const uint8_t buffer[64])\n{\n")
_xav_core_definition_once("${_core_text}" "${_sha1_definition}" sha1_transform
                          "patches that definition (the faster SHA-1)")
string(REPLACE "${_sha1_definition}" "\
#include \"CoreSha1.h\"
SQLITE_PRIVATE void sha1_transform_generic(sha1_ctx *context, const uint8_t buffer[64]);
/* The block function: the fastest the processor has (xavora build). */
SQLITE_PRIVATE
void sha1_transform(sha1_ctx *context, const uint8_t buffer[64])
{
  xav_sha1_blocks(context->h, buffer, 1);
}
void xav_sha1_block_generic(uint32_t h[5], const uint8_t block[64])
{
  sha1_ctx context;
  memcpy(context.h, h, sizeof context.h);
  sha1_transform_generic(&context, block);
  memcpy(h, context.h, sizeof context.h);
}
SQLITE_PRIVATE
void sha1_transform_generic(sha1_ctx *context, const uint8_t buffer[64])
{
" _core_text "${_core_text}")
# sha1_update hands the whole blocks of its data to xav_sha1_blocks at once,
# which does two at a time where it can.
set(_sha1_update_loop "    for (; i + 63 < len; i += 64)\n    {\n      sha1_transform(context, data + i);\n    }\n")
_xav_core_definition_once("${_core_text}" "${_sha1_update_loop}" "sha1_update's block loop"
                          "hands those blocks to xav_sha1_blocks at once")
string(REPLACE "${_sha1_update_loop}" "\
    if (i + 63 < len)
    {
      xav_sha1_blocks(context->h, data + i, (len - i) / 64);
      i += (len - i) / 64 * 64;
    }
" _core_text "${_core_text}")
# sha1_final pads the message with one update of the padding's bytes, not
# one update a byte (some 55 of them for each page's HMAC).
set(_sha1_final_padding "  sha1_update(context, (uint8_t *) \"\\200\", 1);\n  while ((context->count[0] & 504) != 448)\n  {\n    sha1_update(context, (uint8_t *) \"\\0\", 1);\n  }\n")
_xav_core_definition_once("${_core_text}" "${_sha1_final_padding}" "sha1_final's padding"
                          "pads with one update")
string(REPLACE "${_sha1_final_padding}" "\
  {
    /* 0x80, then zeros up to 56 bytes into a block (xavora build). */
    static const uint8_t padding[64] = { 0x80 };
    const size_t used = (context->count[0] >> 3) & 63;
    sha1_update(context, padding, (used < 56 ? 56 : 120) - used);
  }
" _core_text "${_core_text}")
# The HMAC-SHA1 of each page from the key's inner and outer pads hashed once:
# the core's `sqlcipher_hmac` hashes both pads again for every page (two of
# the ~67 blocks of a 4 KB page).  The cipher keeps them beside its HMAC key,
# with the key they were hashed for, made on the first page after a key is
# set or copied, and wiped with the rest of the cipher when it is freed; the
# codec's two HMAC calls, of a page read and of a page written, use them (the
# commit's worker threads, CoreFrameCipher.inc, share the cipher and keep the
# core's own call, which reads only the key).
set(_hmac_cipher_fields "  uint8_t   m_hmacKey[KEYLENGTH_SQLCIPHER];\n  Rijndael* m_aes;\n} SQLCipherCipher;\n")
_xav_core_definition_once("${_core_text}" "${_hmac_cipher_fields}" SQLCipherCipher
                          "keeps the HMAC-SHA1 key's hashed pads in it")
string(REPLACE "${_hmac_cipher_fields}" "\
  uint8_t   m_hmacKey[KEYLENGTH_SQLCIPHER];
  Rijndael* m_aes;
  /* The HMAC-SHA1 key's pads hashed, and the key they are of (xavora build). */
  HMAC_sha1_ctx m_hmacPads;
  uint8_t   m_hmacPadsKey[KEYLENGTH_SQLCIPHER];
  int       m_hmacPadsMade;
} SQLCipherCipher;

/* The HMAC of a page's bytes and its number: with SHA-1 from the key's pads
   hashed once (xavora build), otherwise as the core does it. */
static void
xavPageHmac(SQLCipherCipher* cipher, unsigned char* in, int in_sz, unsigned char* in2, int in2_sz, unsigned char* out)
{
  HMAC_sha1_ctx hctx;
  if (cipher->m_hmacAlgorithm != SQLCIPHER_ALGORITHM_SHA1)
  {
    sqlcipher_hmac(cipher->m_hmacAlgorithm, cipher->m_hmacKey, KEYLENGTH_SQLCIPHER, in, in_sz, in2, in2_sz, out);
    return;
  }
  if (!cipher->m_hmacPadsMade || memcmp(cipher->m_hmacPadsKey, cipher->m_hmacKey, KEYLENGTH_SQLCIPHER) != 0)
  {
    HMAC_sha1_init(&cipher->m_hmacPads, cipher->m_hmacKey, KEYLENGTH_SQLCIPHER);
    memcpy(cipher->m_hmacPadsKey, cipher->m_hmacKey, KEYLENGTH_SQLCIPHER);
    cipher->m_hmacPadsMade = 1;
  }
  hctx = cipher->m_hmacPads;
  HMAC_sha1_update(&hctx, in, in_sz);
  HMAC_sha1_update(&hctx, in2, in2_sz);
  HMAC_sha1_final(&hctx, out);
}
" _core_text "${_core_text}")
set(_hmac_cipher_allocate "      memset(sqlCipherCipher->m_hmacKey, 0, KEYLENGTH_SQLCIPHER);\n")
_xav_core_definition_once("${_core_text}" "${_hmac_cipher_allocate}" AllocateSQLCipherCipher
                          "starts the cipher without hashed pads")
string(REPLACE "${_hmac_cipher_allocate}" "${_hmac_cipher_allocate}      sqlCipherCipher->m_hmacPadsMade = 0;\n" _core_text "${_core_text}")
set(_hmac_page_call "    sqlcipher_hmac(sqlCipherCipher->m_hmacAlgorithm, sqlCipherCipher->m_hmacKey, KEYLENGTH_SQLCIPHER, data + offset, n + PAGE_NONCE_LEN_SQLCIPHER - offset, pgno_raw, 4, hmac_out);\n")
# The codec computes it twice in these words, for the page written and the
# page read; otherwise the configure stops.
set(_hmac_calls 0)
set(_hmac_rest "${_core_text}")
string(LENGTH "${_hmac_page_call}" _hmac_call_length)
while(TRUE)
  string(FIND "${_hmac_rest}" "${_hmac_page_call}" _at)
  if(_at EQUAL -1)
    break()
  endif()
  math(EXPR _hmac_calls "${_hmac_calls} + 1")
  math(EXPR _at "${_at} + ${_hmac_call_length}")
  string(SUBSTRING "${_hmac_rest}" ${_at} -1 _hmac_rest)
endwhile()
unset(_hmac_rest)
if(NOT _hmac_calls EQUAL 2)
  message(FATAL_ERROR "The SQLite core in ${XAVORA_SQLITE_CORE_DIR} does not compute the page HMAC "
                      "twice in the expected words; cmake/SqliteCore.cmake has those calls use the "
                      "hashed pads: fit the patch to this core")
endif()
string(REPLACE "${_hmac_page_call}" "    xavPageHmac(sqlCipherCipher, data + offset, n + PAGE_NONCE_LEN_SQLCIPHER - offset, pgno_raw, 4, hmac_out);\n" _core_text "${_core_text}")
# A row's values at once (platform/jet/detail/CoreRow.h), and the data
# version of a connection's file that its own commits leave as it was
# (CoreDataVersion.h), defined where the core defines sqlite3_column_value,
# after the b-tree and the pager whose types and helpers they use.
set(_column_value_definition "SQLITE_API sqlite3_value *sqlite3_column_value(sqlite3_stmt *pStmt, int i){\n  Mem *pOut = columnMem(pStmt, i);\n")
_xav_core_definition_once("${_core_text}" "${_column_value_definition}" sqlite3_column_value
                          "puts the engine's row read and data version (platform/jet/detail/CoreRow.inc, CoreDataVersion.inc) beside it")
string(REPLACE "${_column_value_definition}" "#include \"CoreRow.inc\"\n#include \"CoreDataVersion.inc\"\n${_column_value_definition}" _core_text "${_core_text}")
# A function's arguments read at once (platform/jet/detail/CoreValue.h), put
# beside the row's values for the same reason.
string(REPLACE "#include \"CoreRow.inc\"\n" "#include \"CoreRow.inc\"\n#include \"CoreValue.inc\"\n" _core_text "${_core_text}")
# A checkpoint copies each page of the write-ahead log into the file as the
# cipher stored it, without decrypting and encrypting it again where the log
# and the file are the cipher's with one key (platform/jet/detail/
# CoreCheckpoint.inc, put beside the cipher's page codec).
set(_checkpoint_definition "static int walCheckpoint(\n")
_xav_core_definition_once("${_core_text}" "${_checkpoint_definition}" walCheckpoint
                          "has its copy of each page go through xavCheckpointPage")
set(_checkpoint_copy "\
          rc = sqlite3OsRead(pWal->pWalFd, zBuf, szPage, iOffset);
          if( rc!=SQLITE_OK ) break;
          iOffset = (iDbpage-1)*(i64)szPage;
          testcase( IS_BIG_INT(iOffset) );
          rc = sqlite3OsWrite(pWal->pDbFd, zBuf, szPage, iOffset);
          if( rc!=SQLITE_OK ) break;
")
_xav_core_definition_once("${_core_text}" "${_checkpoint_copy}" "walCheckpoint's page copy"
                          "replaces that copy with xavCheckpointPage")
set(_pager_codec_definition "SQLITE_PRIVATE void* sqlite3mcPagerCodec(PgHdrMC* pPg)\n{\n")
_xav_core_definition_once("${_core_text}" "${_pager_codec_definition}" sqlite3mcPagerCodec
                          "puts the checkpoint's page copy (platform/jet/detail/CoreCheckpoint.inc) beside it")
string(REPLACE "${_checkpoint_definition}" "\
SQLITE_PRIVATE int xavCheckpointPage(sqlite3_file*, sqlite3_file*, u8*, int, i64, i64);
SQLITE_PRIVATE int xavCheckpointEnd(int);
${_checkpoint_definition}" _core_text "${_core_text}")
string(REPLACE "${_checkpoint_copy}" "\
          rc = xavCheckpointPage(pWal->pWalFd, pWal->pDbFd, zBuf, szPage, iOffset, (iDbpage-1)*(i64)szPage);
          if( rc!=SQLITE_OK ) break;
" _core_text "${_core_text}")
string(REPLACE "${_pager_codec_definition}" "#include \"CoreCheckpoint.inc\"\n${_pager_codec_definition}" _core_text "${_core_text}")
# The pages a checkpoint copies as they are go several with one read and one
# write (CoreCheckpoint.inc): the last of them when its loop ends.
set(_checkpoint_done "        sqlite3OsFileControl(pWal->pDbFd, SQLITE_FCNTL_CKPT_DONE, 0);\n")
_xav_core_definition_once("${_core_text}" "${_checkpoint_done}" "walCheckpoint's end of its copy"
                          "writes the pages still held there (xavCheckpointEnd)")
string(REPLACE "${_checkpoint_done}" "        rc = xavCheckpointEnd(rc);\n${_checkpoint_done}" _core_text "${_core_text}")
# Indexes whose upkeep a connection leaves for later (platform/jet/detail/
# CoreIndexUpkeep.h, .inc): a list on the connection, and each place that
# reads or writes an index passes by those on it.
macro(_xav_core_patch_once anchor replacement name)
  _xav_core_definition_once("${_core_text}" "${anchor}" "${name}"
                            "has it pass by the indexes left for later (CoreIndexUpkeep.inc)")
  string(REPLACE "${anchor}" "${replacement}" _core_text "${_core_text}")
endmacro()
# The pages of a commit's log frames encrypted on worker threads
# (platform/jet/detail/CoreFrameCipher.h, .inc, put beside the cipher's page
# codec): sqlite3WalFrames runs walFrames under a coder of its list, and
# walFrames takes each page's stored form from xavFramePage, which hands the
# page out or, where no coder runs, asks the codec as before.
function(_xav_commit_patch anchor replacement name)
  _xav_core_definition_once("${_core_text}" "${anchor}" "${name}"
                            "patches it for the commit's work on worker threads (CoreFrameCipher.inc, the index builds' sorts)")
  string(REPLACE "${anchor}" "${replacement}" _core_text "${_core_text}")
  set(_core_text "${_core_text}" PARENT_SCOPE)
endfunction()
_xav_commit_patch("static int walWriteOneFrame(\n" "\
SQLITE_PRIVATE void *xavFramePage(PgHdr*);
SQLITE_PRIVATE int xavFrameWrite(Wal*, sqlite3_file*, PgHdr*, int, void*, i64);
SQLITE_PRIVATE int xavFramesWritten(void);
SQLITE_PRIVATE int xavWalFrames(Wal*, int, PgHdr*, Pgno, int, int);
static int walWriteOneFrame(
" walWriteOneFrame)
_xav_commit_patch("  if( (pData = sqlite3mcPagerCodec(pPage))==0 ) return SQLITE_NOMEM_BKPT;\n" "\
  if( (pData = xavFramePage(pPage))==0 ) return SQLITE_NOMEM_BKPT;
  if( p->iSyncPoint==0 ){
    rc = xavFrameWrite(p->pWal, p->pFd, pPage, nTruncate, pData, iOffset);
    if( rc!=SQLITE_NOTFOUND ) return rc;
  }
" "walWriteOneFrame's page")
_xav_commit_patch("  /* Recalculate checksums within the wal file if required. */\n" "\
  /* Every frame held for a later write written (xavora build). */
  rc = xavFramesWritten();
  if( rc ) return rc;
  /* Recalculate checksums within the wal file if required. */
" "walFrames' end of its loop")
_xav_commit_patch("        if( (pData = sqlite3mcPagerCodec(p))==0 ) return SQLITE_NOMEM;\n"
  "        if( (pData = xavFramePage(p))==0 ) return SQLITE_NOMEM;\n" "walFrames' page written again")
_xav_commit_patch("    rc = walFrames(pWal, szPage, pList, nTruncate, isCommit, sync_flags);\n"
  "    rc = xavWalFrames(pWal, szPage, pList, nTruncate, isCommit, sync_flags);\n" "sqlite3WalFrames' call")
_xav_commit_patch("SQLITE_PRIVATE void* sqlite3mcPagerCodec(PgHdrMC* pPg)\n{\n"
  "#include \"CoreFrameCipher.inc\"\nSQLITE_PRIVATE void* sqlite3mcPagerCodec(PgHdrMC* pPg)\n{\n" sqlite3mcPagerCodec)
# The deferred indexes' sorts on worker threads: after the one pass over a
# table's rows, the sorters of the next indexes to build are sorted on
# threads of their own (up to one fewer than the processors, at most three
# at once) while the committing thread builds the index before them from its
# sorter; the build of an index takes its sorter's list when its thread has
# sorted it.  A sorter kept in memory only (the core's own worker threads
# never run with the temporary store in memory) is sorted so, by the core's
# own sort of its list on a task of its own: the same order, the same list.
_xav_commit_patch("SQLITE_PRIVATE int sqlite3VdbeSorterRewind(const VdbeCursor *pCsr, int *pbEof){\n" "\
static int xavSortThreads = -1;   /* -1: one fewer than the processors, at most 3 */
SQLITE_API int xav_sort_threads(int n){
  int was = __atomic_load_n(&xavSortThreads, __ATOMIC_RELAXED);
  if( n>=-1 ) __atomic_store_n(&xavSortThreads, n>3 ? 3 : n, __ATOMIC_RELAXED);
  return was;
}
static int xavSortWorkers(void){
  int n = __atomic_load_n(&xavSortThreads, __ATOMIC_RELAXED);
  if( n<0 ){
    long cpus = sysconf(_SC_NPROCESSORS_ONLN);
#ifdef CPU_COUNT
    cpu_set_t set;
    if( sched_getaffinity(0, sizeof(set), &set)==0 ) cpus = CPU_COUNT(&set);
#endif
    n = (int)cpus - 1;
  }
  return n<0 ? 0 : (n>3 ? 3 : n);
}
static void *xavSortThread(void *p){
  SortSubtask *pTask = (SortSubtask*)p;
  int rc = vdbeSorterSort(pTask, &pTask->pSorter->list);
  pTask->bDone = 1;
  return SQLITE_INT_TO_PTR(rc);
}
/* xav_sort_later(cursor, lead): the sorter of the cursor, lead builds ahead
** of the one the statement builds next, sorted on a thread of its own where
** the workers reach that far. */
static void xavSortLaterFunc(sqlite3_context *ctx, int argc, sqlite3_value **argv){
  Vdbe *v = ctx->pVdbe;
  int iCur = sqlite3_value_int(argv[0]);
  VdbeCursor *pC;
  VdbeSorter *pSorter;
  UNUSED_PARAMETER(argc);
  if( v==0 || iCur<0 || iCur>=v->nCursor || sqlite3_value_int(argv[1])>xavSortWorkers() ) return;
  pC = v->apCsr[iCur];
  if( pC==0 || pC->eCurType!=CURTYPE_SORTER ) return;
  pSorter = pC->uc.pSorter;
  if( pSorter==0 || pSorter->bUsePMA || pSorter->list.pList==0 || pSorter->nTask!=1 || pSorter->aTask[0].pThread ) return;
  /* The sort's unpacked record is taken here, by the thread that frees it
  ** with the sorter, not on the sort's own thread: a block taken by one
  ** thread and freed by another stays with the freeing thread. */
  if( vdbeSortAllocUnpacked(&pSorter->aTask[0])!=SQLITE_OK ) return;
  (void)vdbeSorterCreateThread(&pSorter->aTask[0], xavSortThread, &pSorter->aTask[0]);
}
SQLITE_PRIVATE FuncDef xavSortLaterDef = { 2, SQLITE_UTF8, 0, 0, xavSortLaterFunc, 0, 0, 0, \"xav_sort_later\", {0} };
SQLITE_PRIVATE int sqlite3VdbeSorterRewind(const VdbeCursor *pCsr, int *pbEof){
" "sqlite3VdbeSorterRewind")
_xav_commit_patch("    if( pSorter->list.pList ){\n      *pbEof = 0;\n      rc = vdbeSorterSort(&pSorter->aTask[0], &pSorter->list);\n" "\
    if( pSorter->list.pList ){
      *pbEof = 0;
      if( pSorter->aTask[0].pThread ){
        rc = vdbeSorterJoinThread(&pSorter->aTask[0]);   /* sorted on its own thread */
      }else
      rc = vdbeSorterSort(&pSorter->aTask[0], &pSorter->list);
" "sqlite3VdbeSorterRewind's sort in memory")
# The page cache's table of pages has a power of two slots (256, doubled as
# it grows), so a page's slot is its number's low bits, the remainder the
# look-up divided for.
_xav_commit_patch("  pPage = pCache->apHash[iKey % pCache->nHash];\n"
  "  pPage = pCache->apHash[iKey & (pCache->nHash-1)];   /* nHash a power of two */\n"
  "pcache1Fetch's slot")
# Each write of a page while savepoints are open asked every savepoint
# whether it holds the page's old content yet (the outer transaction's, each
# batch's, each statement's): a page past the file's size at every
# savepoint's start, which none of them needs (the pages a build or an import
# appends), is passed by at once.  The pager keeps the largest of those sizes
# as its savepoints open and end.
_xav_commit_patch("  PagerSavepoint *aSavepoint; /* Array of active savepoints */\n" "\
  PagerSavepoint *aSavepoint; /* Array of active savepoints */
  Pgno xavMostOrig;           /* The largest nOrig of aSavepoint[] (xavora build) */
" "the pager's savepoints")
_xav_commit_patch("static int subjRequiresPage(PgHdr *pPg){\n  Pager *pPager = pPg->pPager;\n  PagerSavepoint *p;\n  Pgno pgno = pPg->pgno;\n  int i;\n" "\
/* The largest size of the file at the start of an open savepoint (xavora build). */
static void xavSavepointsMostOrig(Pager *pPager){
  Pgno n = 0;
  int i;
  for(i=0; i<pPager->nSavepoint; i++){
    if( pPager->aSavepoint[i].nOrig>n ) n = pPager->aSavepoint[i].nOrig;
  }
  pPager->xavMostOrig = n;
}
static int subjRequiresPage(PgHdr *pPg){
  Pager *pPager = pPg->pPager;
  PagerSavepoint *p;
  Pgno pgno = pPg->pgno;
  int i;
  if( pgno>pPager->xavMostOrig ) return 0;   /* beyond every savepoint's start */
" subjRequiresPage)
_xav_commit_patch("  pPager->aSavepoint = 0;\n  pPager->nSavepoint = 0;\n  pPager->nSubRec = 0;\n" "\
  pPager->aSavepoint = 0;
  pPager->nSavepoint = 0;
  pPager->xavMostOrig = 0;
  pPager->nSubRec = 0;
" "releaseAllSavepoints")
_xav_commit_patch("    pPager->nSavepoint = ii+1;\n  }\n  assert( pPager->nSavepoint==nSavepoint );\n" "\
    pPager->nSavepoint = ii+1;
    if( aNew[ii].nOrig>pPager->xavMostOrig ) pPager->xavMostOrig = aNew[ii].nOrig;
  }
  assert( pPager->nSavepoint==nSavepoint );
" "pagerOpenSavepoint")
_xav_commit_patch("      sqlite3BitvecDestroy(pPager->aSavepoint[ii].pInSavepoint);\n    }\n    pPager->nSavepoint = nNew;\n" "\
      sqlite3BitvecDestroy(pPager->aSavepoint[ii].pInSavepoint);
    }
    pPager->nSavepoint = nNew;
    xavSavepointsMostOrig(pPager);
" "sqlite3PagerSavepoint's savepoints ended")
_xav_core_patch_once("struct sqlite3 {\n  sqlite3_vfs *pVfs;            /* OS Interface */\n" "\
struct sqlite3 {
  sqlite3_vfs *pVfs;            /* OS Interface */
  char *xavDeferredIndexes;     /* Indexes left for later (xavora build) */
" "the connection")
_xav_core_patch_once("  db->eOpenState = SQLITE_STATE_CLOSED;\n  sqlite3_mutex_free(db->mutex);\n" "\
  db->eOpenState = SQLITE_STATE_CLOSED;
  sqlite3_free(db->xavDeferredIndexes);
  sqlite3_mutex_free(db->mutex);
" "the connection's close")
_xav_core_patch_once("SQLITE_PRIVATE int sqlite3FindInIndex(\n" "\
#include \"CoreIndexUpkeep.inc\"
SQLITE_PRIVATE int sqlite3FindInIndex(
" sqlite3FindInIndex)
_xav_core_patch_once("\
          Bitmask mCol;         /* Mask for the current column */
          if( pIdx->nColumn<nExpr ) continue;
" "\
          Bitmask mCol;         /* Mask for the current column */
          if( pIdx->nColumn<nExpr ) continue;
          if( xavIndexDeferred(pParse->db, pIdx) ) continue;
" "sqlite3FindInIndex's choice of index")
_xav_core_patch_once("\
            if( pIdx->bUnordered==0
             && pIdx->szIdxRow<pTab->szTabRow
" "\
            if( pIdx->bUnordered==0
             && !xavIndexDeferred(pParse->db, pIdx)
             && pIdx->szIdxRow<pTab->szTabRow
" "the count of a table's rows")
_xav_core_patch_once("    if( pProbe->bNoQuery ) continue;\n" "\
    if( pProbe->bNoQuery ) continue;
    if( xavIndexDeferred(pWInfo->pParse->db, pProbe) ) continue;
" "whereLoopAddBtree's indexes")
_xav_core_patch_once("\
    if( aRegIdx!=0 && aRegIdx[i]==0 ) continue;
    if( pIdx==pPk ) continue;
" "\
    if( aRegIdx!=0 && aRegIdx[i]==0 ) continue;
    if( pIdx==pPk ) continue;
    if( xavIndexDeferred(pParse->db, pIdx) ) continue;
" "sqlite3GenerateRowIndexDelete")
_xav_core_patch_once("\
      aRegIdx[i] = ++pParse->nMem;
      pParse->nMem += pIdx->nColumn;
    }
    aRegIdx[i] = ++pParse->nMem;  /* Register to store the table record */
" "\
      aRegIdx[i] = ++pParse->nMem;
      pParse->nMem += pIdx->nColumn;
      if( xavIndexDeferred(db, pIdx) ) aRegIdx[i] = 0;
    }
    aRegIdx[i] = ++pParse->nMem;  /* Register to store the table record */
" "sqlite3Insert's index keys")
_xav_core_patch_once("\
    if( reg==0 ) aToOpen[nAllIdx+1] = 0;
    aRegIdx[nAllIdx] = reg;
" "\
    if( reg!=0 && pIdx!=pPk && xavIndexDeferred(db, pIdx) ) reg = 0;
    if( reg==0 ) aToOpen[nAllIdx+1] = 0;
    aRegIdx[nAllIdx] = reg;
" "sqlite3Update's index keys")
_xav_core_patch_once("\
    if( pSrcIdx==0 ){
      return 0;    /* pDestIdx has no corresponding index in pSrc */
    }
" "\
    if( pSrcIdx==0 ){
      return 0;    /* pDestIdx has no corresponding index in pSrc */
    }
    if( xavIndexDeferred(pParse->db, pDestIdx) || xavIndexDeferred(pParse->db, pSrcIdx) ){
      return 0;    /* an index left for later is neither copied nor read */
    }
" "xferOptimization's copy of indexes")
# An INSERT opens no cursor on an index left for later: nothing of it reads
# or writes one (its keys are neither made nor checked, the row's delete
# passes it by), and each cursor is made and freed again for every row.
_xav_core_patch_once("\
    if( aToOpen==0 || aToOpen[i+1] ){
      sqlite3VdbeAddOp3(v, op, iIdxCur, pIdx->tnum, iDb);
" "\
    if( (aToOpen==0 || aToOpen[i+1])
     && !(op==OP_OpenWrite && xavIndexDeferred(pParse->db, pIdx)) ){
      sqlite3VdbeAddOp3(v, op, iIdxCur, pIdx->tnum, iDb);
" "sqlite3OpenTableAndIndices's cursors")
# A sort whose first key is a text under a collation of the database's own
# encoding (the engine's text order: an index rebuilt, an ORDER BY) compares
# that text by the collation's function straight from the two records, as
# the core's own text sort does for the binary order, and unpacks a record
# only for the keys after it.  The order is the collation's, as before: the
# same function on the same bytes.  Under the engine's own text order two
# keys of the same bytes are equal without a call through the collation (of
# the compares an index build makes, four in five are of two rows sharing a
# code: 'U', 'B1', '4000').
_xav_core_patch_once("  u8 typeMask;\n  SortSubtask aTask[FLEXARRAY];   /* One or more subtasks */\n" "\
  u8 typeMask;
  u8 xavCollatedText;             /* The first key's text under aColl[0], 2 the engine's (xavora build) */
  SortSubtask aTask[FLEXARRAY];   /* One or more subtasks */
" "the sorter's key types")
_xav_core_patch_once("\
    if( pKeyInfo->nAllField<13
     && (pKeyInfo->aColl[0]==0 || pKeyInfo->aColl[0]==db->pDfltColl)
     && (pKeyInfo->aSortFlags[0] & KEYINFO_ORDER_BIGNULL)==0
    ){
      pSorter->typeMask = SORTER_TYPE_INTEGER | SORTER_TYPE_TEXT;
    }
" "\
    if( pKeyInfo->nAllField<13
     && (pKeyInfo->aColl[0]==0 || pKeyInfo->aColl[0]==db->pDfltColl)
     && (pKeyInfo->aSortFlags[0] & KEYINFO_ORDER_BIGNULL)==0
    ){
      pSorter->typeMask = SORTER_TYPE_INTEGER | SORTER_TYPE_TEXT;
    }else if( pKeyInfo->nAllField<13
     && pKeyInfo->aColl[0]!=0
     && pKeyInfo->aColl[0]->xCmp!=0
     && pKeyInfo->aColl[0]->enc==pKeyInfo->enc
     && (pKeyInfo->aSortFlags[0] & KEYINFO_ORDER_BIGNULL)==0
    ){
      pSorter->typeMask = SORTER_TYPE_INTEGER | SORTER_TYPE_TEXT;
      pSorter->xavCollatedText = 1;
      if( sqlite3StrICmp(pKeyInfo->aColl[0]->zName, \"JETTEXT\")==0 ){
        pSorter->xavCollatedText = 2;
      }
    }
" "sqlite3VdbeSorterInit's choice of compare")
_xav_core_patch_once("\
  }else if( p->typeMask==SORTER_TYPE_TEXT ){
    return vdbeSorterCompareText;
  }
" "\
  }else if( p->typeMask==SORTER_TYPE_TEXT ){
    return p->xavCollatedText ? xavSorterCompareCollatedText : vdbeSorterCompareText;
  }
" "vdbeSorterGetCompare")
_xav_core_patch_once("\
/*
** A specially optimized version of vdbeSorterCompare() that assumes that
** the first field of each key is an INTEGER value.
*/
" "\
/*
** As vdbeSorterCompareText, the first field of each key a TEXT value compared
** under the key's first collation (xavora build).
*/
static SQLITE_NOINLINE int xavSorterCompareCollatedTextFully(
  SortSubtask *pTask,
  int *pbKey2Cached,
  const void *pKey1, int nKey1,
  const void *pKey2, int nKey2
){
  const u8 * const p1 = (const u8 * const)pKey1;
  const u8 * const p2 = (const u8 * const)pKey2;
  const u8 * const v1 = &p1[ p1[0] ];
  const u8 * const v2 = &p2[ p2[0] ];
  const KeyInfo *pKeyInfo = pTask->pSorter->pKeyInfo;
  const CollSeq *pColl = pKeyInfo->aColl[0];
  int n1;
  int n2;
  int res;

  getVarint32NR(&p1[1], n1);
  getVarint32NR(&p2[1], n2);
  res = pColl->xCmp(pColl->pUser, (n1-13)/2, v1, (n2-13)/2, v2);
  if( res==0 ){
    if( pKeyInfo->nKeyField>1 ){
      res = vdbeSorterCompareTail(
          pTask, pbKey2Cached, pKey1, nKey1, pKey2, nKey2
      );
    }
  }else if( pKeyInfo->aSortFlags[0] ){
    res = res * -1;
  }
  return res;
}

/*
** Under the engine's own text order (JETTEXT: capitals as small letters,
** trailing blanks left out) two texts of the same bytes are the same text,
** as the collation says too: where that text is all the sort compares (one
** key field), the two keys are equal without a call through the collation.
** Most keys of an index are codes many rows share ('U', 'B1', '4000'): of
** the compares an index build makes, four in five are of two such keys.
*/
static int xavSorterCompareCollatedText(
  SortSubtask *pTask,
  int *pbKey2Cached,
  const void *pKey1, int nKey1,
  const void *pKey2, int nKey2
){
  const u8 * const p1 = (const u8 * const)pKey1;
  const u8 * const p2 = (const u8 * const)pKey2;
  const VdbeSorter *pSorter = pTask->pSorter;
  if( p1[1]==p2[1] && p1[1]<0x80 && pSorter->xavCollatedText==2
   && pSorter->pKeyInfo->nKeyField==1 ){
    const u8 *v1 = &p1[ p1[0] ];
    const u8 *v2 = &p2[ p2[0] ];
    int n = (p1[1]-13)/2;
    int i = 0;
    while( i<n && v1[i]==v2[i] ) i++;
    if( i==n ) return 0;
  }
  return xavSorterCompareCollatedTextFully(pTask, pbKey2Cached, pKey1, nKey1, pKey2, nKey2);
}

/*
** A specially optimized version of vdbeSorterCompare() that assumes that
** the first field of each key is an INTEGER value.
*/
" "the sorter's integer compare")
# A sorter's list of records already in order (each record sorting not
# after the one written before it: every key the same, or keys written in
# order) is only turned around, where the merge sort compared each record
# with others about log2(n) times.  The sort is stable, so its result for
# such a list is that same list in the order written: the result is the same.
_xav_core_patch_once("\
  p = pList->pList;
  pTask->xCompare = vdbeSorterGetCompare(pTask->pSorter);
  memset(aSlot, 0, sizeof(aSlot));
" "\
  p = pList->pList;
  pTask->xCompare = vdbeSorterGetCompare(pTask->pSorter);
  memset(aSlot, 0, sizeof(aSlot));
  if( xavSorterListInOrder(pTask, pList) ){
    SorterRecord *pDone = 0;
    while( p ){
      SorterRecord *pNext = xavSorterNext(pList, p);
      p->u.pNext = pDone;
      pDone = p;
      p = pNext;
    }
    pList->pList = pDone;
    return pTask->pUnpacked->errCode;
  }
" "vdbeSorterSort's merge")
_xav_core_patch_once("\
static int vdbeSorterSort(SortSubtask *pTask, SorterList *pList){
" "\
/* The record written before p in an unsorted list (xavora build). */
static SorterRecord *xavSorterNext(SorterList *pList, SorterRecord *p){
  if( pList->aMemory ){
    if( (u8*)p==pList->aMemory ) return 0;
    return (SorterRecord*)&pList->aMemory[p->u.iNext];
  }
  return p->u.pNext;
}
/* Whether no record of the list sorts after the one written after it. */
static int xavSorterListInOrder(SortSubtask *pTask, SorterList *pList){
  SorterRecord *p = pList->pList;
  SorterRecord *pNext;
  int bCached;
  if( p==0 ) return 1;
  for(pNext=xavSorterNext(pList, p); pNext; p=pNext, pNext=xavSorterNext(pList, p)){
    bCached = 0;
    if( pTask->xCompare(pTask, &bCached, SRVAL(pNext), pNext->nVal, SRVAL(p), p->nVal)>0 ) return 0;
  }
  return 1;
}
static int vdbeSorterSort(SortSubtask *pTask, SorterList *pList){
" "vdbeSorterSort")
# A sorter kept in memory alone (the temporary store is memory, so it never
# writes its records out) takes its records from blocks of its own, freed
# together when the sorter is reset or closed: each record was one
# allocation of its own, freed as it was read back.  The records, their order
# and their links are as before; the blocks are at most 1 MB each (a larger
# record has one of its own), so no offset within one comes near 2 GB.
_xav_core_patch_once("  u8 xavCollatedText;" "\
  u8 xavInBlocks;                 /* Records in the blocks below (xavora build) */
  u8 *xavBlock;                   /* The newest block, each one's first bytes the one before */
  i64 xavBlockSize;               /* Its size */
  i64 xavBlockUsed;               /* Its bytes taken */
  u8 xavCollatedText;" "the sorter's record blocks")
_xav_core_patch_once("\
    if( !sqlite3TempInMemory(db) ){
      i64 mxCache;                /* Cache size in bytes*/
" "\
    pSorter->xavInBlocks = sqlite3TempInMemory(db) ? 1 : 0;
    if( !sqlite3TempInMemory(db) ){
      i64 mxCache;                /* Cache size in bytes*/
" "sqlite3VdbeSorterInit's choice of memory")
_xav_core_patch_once("\
static void vdbeSorterRecordFree(sqlite3 *db, SorterRecord *pRecord){
" "\
/* Room for a record of nReq bytes in the sorter's blocks, or 0 where
** there is no memory for a new block (xavora build). */
static SorterRecord *xavSorterRecordInBlock(VdbeSorter *pSorter, i64 nReq){
  u8 *pRecord;
  nReq = ROUND8(nReq);
  if( pSorter->xavBlock==0 || pSorter->xavBlockUsed+nReq > pSorter->xavBlockSize ){
    i64 nBlock = pSorter->xavBlock ? 2*pSorter->xavBlockSize : 4096;
    u8 *pBlock;
    if( nBlock > (1<<20) ) nBlock = 1<<20;
    if( nBlock < nReq+8 ) nBlock = nReq+8;
    pBlock = (u8*)sqlite3Malloc(nBlock);
    if( pBlock==0 ) return 0;
    memcpy(pBlock, &pSorter->xavBlock, sizeof(u8*));
    pSorter->xavBlock = pBlock;
    pSorter->xavBlockSize = nBlock;
    pSorter->xavBlockUsed = 8;
  }
  pRecord = &pSorter->xavBlock[pSorter->xavBlockUsed];
  pSorter->xavBlockUsed += nReq;
  return (SorterRecord*)pRecord;
}
/* Frees the sorter's blocks, and so every record in them (xavora build). */
static void xavSorterBlocksFree(VdbeSorter *pSorter){
  while( pSorter->xavBlock ){
    u8 *pBefore;
    memcpy(&pBefore, pSorter->xavBlock, sizeof(u8*));
    sqlite3_free(pSorter->xavBlock);
    pSorter->xavBlock = pBefore;
  }
  pSorter->xavBlockSize = 0;
  pSorter->xavBlockUsed = 0;
}
static void vdbeSorterRecordFree(sqlite3 *db, SorterRecord *pRecord){
" "vdbeSorterRecordFree")
_xav_core_patch_once("\
  if( pSorter->list.aMemory==0 ){
    vdbeSorterRecordFree(0, pSorter->list.pList);
  }
  pSorter->list.pList = 0;
" "\
  if( pSorter->xavInBlocks ){
    xavSorterBlocksFree(pSorter);
  }else if( pSorter->list.aMemory==0 ){
    vdbeSorterRecordFree(0, pSorter->list.pList);
  }
  pSorter->list.pList = 0;
" "sqlite3VdbeSorterReset's records")
_xav_core_patch_once("\
    pNew = (SorterRecord *)sqlite3Malloc(nReq);
    if( pNew==0 ){
" "\
    pNew = pSorter->xavInBlocks ? xavSorterRecordInBlock(pSorter, nReq)
                                : (SorterRecord *)sqlite3Malloc(nReq);
    if( pNew==0 ){
" "sqlite3VdbeSorterWrite's record")
_xav_core_patch_once("\
    if( pSorter->list.aMemory==0 ) vdbeSorterRecordFree(db, pFree);
" "\
    if( pSorter->list.aMemory==0 && !pSorter->xavInBlocks ) vdbeSorterRecordFree(db, pFree);
" "sqlite3VdbeSorterNext's record")
# The index fill calls the sorter's step too; kept inside the interpreter's
# loop as when the loop was its only caller (the queries' sorts step it once
# a row).
_xav_core_patch_once("SQLITE_PRIVATE int sqlite3VdbeSorterNext(sqlite3 *db, const VdbeCursor *pCsr){\n" "\
static inline __attribute__((always_inline)) int sqlite3VdbeSorterNext(sqlite3 *db, const VdbeCursor *pCsr){
" "sqlite3VdbeSorterNext inline")
# REINDEX of a table while the connection leaves indexes of it for later
# builds those indexes alone, from one pass over the table's rows: each row's
# key of every such index goes into that index's sorter, then each index is
# emptied and filled from its sorter as REINDEX of the index alone does.  The
# engine rebuilds its deferred indexes so before it ends their deferral.
_xav_core_patch_once("\
  sqlite3VdbeAddOp1(v, OP_Close, iIdx);
  sqlite3VdbeAddOp1(v, OP_Close, iSorter);
}
" "\
  sqlite3VdbeAddOp1(v, OP_Close, iIdx);
  sqlite3VdbeAddOp1(v, OP_Close, iSorter);
}
/* Before the build of index i of n from its sorter: the sorters of the
** next three builds handed to threads of their own (xav_sort_later), where
** not yet and where there are workers for them. */
SQLITE_PRIVATE FuncDef xavSortLaterDef;
static void xavSortLaterCalls(Parse *pParse, int *aSorter, int n, int i){
  Vdbe *v = pParse->pVdbe;
  int lead;
  for(lead=1; lead<=3 && i+lead<n; lead++){
    int reg = pParse->nMem+1;
    sqlite3_context *pCtx;
    pParse->nMem += 3;
    sqlite3VdbeAddOp2(v, OP_Integer, aSorter[i+lead], reg);
    sqlite3VdbeAddOp2(v, OP_Integer, lead, reg+1);
    pCtx = sqlite3DbMallocRawNN(pParse->db, SZ_CONTEXT(2));
    if( pCtx==0 ) return;
    pCtx->pOut = 0;
    pCtx->pFunc = &xavSortLaterDef;
    pCtx->pVdbe = 0;
    pCtx->isError = 0;
    pCtx->argc = 2;
    pCtx->iOp = sqlite3VdbeCurrentAddr(v);
    sqlite3VdbeAddOp4(v, OP_Function, 0, reg, reg+2, (char*)pCtx, P4_FUNCCTX);
  }
}
#include \"CoreIndexKeys.inc\"
/* A call of pFunc (xav_index_keys, xav_index_fill), its nArg arguments from
** register reg on, its result into register reg+nArg; mConst the mask of
** its arguments that stay the same (what it keeps from one call to the
** next stays). */
static void xavIndexCall(Parse *pParse, FuncDef *pFunc, int reg, int nArg, int mConst){
  Vdbe *v = pParse->pVdbe;
  sqlite3_context *pCtx = sqlite3DbMallocRawNN(pParse->db, SZ_CONTEXT(nArg));
  if( pCtx==0 ) return;
  pCtx->pOut = 0;
  pCtx->pFunc = pFunc;
  pCtx->pVdbe = 0;
  pCtx->isError = 0;
  pCtx->argc = nArg;
  pCtx->iOp = sqlite3VdbeCurrentAddr(v);
  sqlite3VdbeAddOp4(v, OP_Function, mConst, reg, reg+nArg, (char*)pCtx, P4_FUNCCTX);
}
/* The indexes of pTab left for later, non-unique, from pFrom on, filled
** again together, up to 32 of them; returns the index to go on from, or 0
** (xavora build). */
static Index *xavRefillDeferredIndexes(Parse *pParse, Table *pTab, Index *pFrom){
  sqlite3 *db = pParse->db;
  Index *aIdx[32];
  int aSorter[32];
  int aIdxCur[32];
  KeyInfo *aKey[32];
  int n = 0;
  int i;
  int iTab;
  int addr1;
  int regRecord;
  int iPartIdxLabel;
  int regKeys = 0;
  int nKeyArgs = 0;
  int addrKeysMade = 0;
  Index *pIdx;
  Vdbe *v;
  int iDb = sqlite3SchemaToIndex(db, pTab->pSchema);

  for(pIdx=pFrom; pIdx && n<(int)ArraySize(aIdx); pIdx=pIdx->pNext){
    if( !xavIndexDeferred(db, pIdx) || IsUniqueIndex(pIdx) ) continue;
#ifndef SQLITE_OMIT_AUTHORIZATION
    if( sqlite3AuthCheck(pParse, SQLITE_REINDEX, pIdx->zName, 0, db->aDb[iDb].zDbSName) ) return 0;
#endif
    aIdx[n++] = pIdx;
  }
  if( n==0 ) return 0;
  sqlite3TableLock(pParse, iDb, pTab->tnum, 1, pTab->zName);
  v = sqlite3GetVdbe(pParse);
  if( v==0 ) return 0;
  for(i=0; i<n; i++){
    aKey[i] = sqlite3KeyInfoOfIndex(pParse, aIdx[i]);
    if( aKey[i]==0 ) return 0;
    aSorter[i] = pParse->nTab++;
    aIdxCur[i] = pParse->nTab++;
    sqlite3VdbeAddOp4(v, OP_SorterOpen, aSorter[i], 0, aIdx[i]->nKeyCol, (char*)
                      sqlite3KeyInfoRef(aKey[i]), P4_KEYINFO);
  }
  iTab = pParse->nTab++;
  /* Where every index's keys are the row's stored values, a row's keys are
  ** made from its record at once (xav_index_keys), the steps below only for
  ** a row it leaves to them. */
  for(i=0; i<n && xavIndexKeysFit(pTab, aIdx[i]); i++){}
  if( i==n ){
    int k;
    nKeyArgs = 2;
    for(i=0; i<n; i++) nKeyArgs += 2 + aIdx[i]->nKeyCol;
    regKeys = pParse->nMem+1;
    pParse->nMem += nKeyArgs+1;
    sqlite3VdbeAddOp2(v, OP_Integer, iTab, regKeys);
    sqlite3VdbeAddOp2(v, OP_Integer, n, regKeys+1);
    for(i=0, k=regKeys+2; i<n; i++){
      int j;
      sqlite3VdbeAddOp2(v, OP_Integer, aSorter[i], k++);
      sqlite3VdbeAddOp2(v, OP_Integer, aIdx[i]->nKeyCol, k++);
      for(j=0; j<aIdx[i]->nKeyCol; j++) sqlite3VdbeAddOp2(v, OP_Integer, aIdx[i]->aiColumn[j], k++);
    }
  }
  sqlite3OpenTable(pParse, iTab, iDb, pTab, OP_OpenRead);
  addr1 = sqlite3VdbeAddOp2(v, OP_Rewind, iTab, 0); VdbeCoverage(v);
  regRecord = sqlite3GetTempReg(pParse);
  sqlite3MultiWrite(pParse);
  if( regKeys ){
    xavIndexCall(pParse, &xavIndexKeysDef, regKeys, nKeyArgs, 1);
    addrKeysMade = sqlite3VdbeAddOp3(v, OP_IfNot, regKeys+nKeyArgs, 0, 0);
  }
  for(i=0; i<n; i++){
    sqlite3GenerateIndexKey(pParse, aIdx[i], iTab, regRecord, 0, &iPartIdxLabel, 0, 0);
    sqlite3VdbeAddOp2(v, OP_SorterInsert, aSorter[i], regRecord);
    sqlite3ResolvePartIdxLabel(pParse, iPartIdxLabel);
  }
  if( addrKeysMade ) sqlite3VdbeJumpHere(v, addrKeysMade);
  sqlite3VdbeAddOp2(v, OP_Next, iTab, addr1+1); VdbeCoverage(v);
  sqlite3VdbeJumpHere(v, addr1);
  sqlite3VdbeAddOp1(v, OP_Close, iTab);
  sqlite3MayAbort(pParse);
  for(i=0; i<n; i++){
    int addr2;
    xavSortLaterCalls(pParse, aSorter, n, i);
    sqlite3VdbeAddOp2(v, OP_Clear, aIdx[i]->tnum, iDb);
    sqlite3VdbeAddOp4(v, OP_OpenWrite, aIdxCur[i], (int)aIdx[i]->tnum, iDb,
                      (char *)aKey[i], P4_KEYINFO);
    sqlite3VdbeChangeP5(v, OPFLAG_BULKCSR);
    addr1 = sqlite3VdbeAddOp2(v, OP_SorterSort, aSorter[i], 0); VdbeCoverage(v);
    if( !aIdx[i]->bAscKeyBug && __atomic_load_n(&xavIndexKeysOn, __ATOMIC_RELAXED) ){
      /* Its records put in order after its last entry at once (xav_index_fill). */
      int reg = pParse->nMem+1;
      pParse->nMem += 3;
      sqlite3VdbeAddOp2(v, OP_Integer, aSorter[i], reg);
      sqlite3VdbeAddOp2(v, OP_Integer, aIdxCur[i], reg+1);
      xavIndexCall(pParse, &xavIndexFillDef, reg, 2, 0);
    }else{
      addr2 = sqlite3VdbeCurrentAddr(v);
      sqlite3VdbeAddOp3(v, OP_SorterData, aSorter[i], regRecord, aIdxCur[i]);
      if( !aIdx[i]->bAscKeyBug ){
        sqlite3VdbeAddOp1(v, OP_SeekEnd, aIdxCur[i]);
      }
      sqlite3VdbeAddOp2(v, OP_IdxInsert, aIdxCur[i], regRecord);
      sqlite3VdbeChangeP5(v, OPFLAG_USESEEKRESULT);
      sqlite3VdbeAddOp2(v, OP_SorterNext, aSorter[i], addr2); VdbeCoverage(v);
    }
    sqlite3VdbeJumpHere(v, addr1);
    sqlite3VdbeAddOp1(v, OP_Close, aIdxCur[i]);
    sqlite3VdbeAddOp1(v, OP_Close, aSorter[i]);
  }
  sqlite3ReleaseTempReg(pParse, regRecord);
  return pIdx;
}
" "sqlite3RefillIndex")
_xav_core_patch_once("\
        pTab = (Table*)sqliteHashData(k);
        if( IsVirtual(pTab) ) continue;
        for(pIdx=pTab->pIndex; pIdx; pIdx=pIdx->pNext){
          if( bAll
" "\
        pTab = (Table*)sqliteHashData(k);
        if( IsVirtual(pTab) ) continue;
        if( pTab==pReTab && !bAll && pReIndex==0 && zColl==0 && !isExprIdx
         && db->xavDeferredIndexes!=0 ){
          Index *pFrom = pTab->pIndex;
          sqlite3BeginWriteOperation(pParse, 0, iDb);
          while( pFrom ) pFrom = xavRefillDeferredIndexes(pParse, pTab, pFrom);
          continue;
        }
        for(pIdx=pTab->pIndex; pIdx; pIdx=pIdx->pNext){
          if( bAll
" "sqlite3Reindex's choice of indexes")
# An insert into an AUTOINCREMENT table of the main data set looks for its
# table's row of sqlite_sequence first where it found it the last time (the
# connection remembers each table's row number), and reads the rows one by
# one from the first, as before, only when that row is gone or names another
# table: each statement, so each row a batch inserts, used to read the rows
# before its table's.  The row found is the one the reading finds, since a
# table has one row there.
_xav_core_patch_once("  char *xavDeferredIndexes;     /* Indexes left for later (xavora build) */\n" "\
  char *xavDeferredIndexes;     /* Indexes left for later (xavora build) */
  struct XavSeqHint { char *zName; i64 iRow; } aXavSeqHint[16];  /* sqlite_sequence rows (xavora build) */
  int nXavSeqHint;
" "the connection's sequence rows")
_xav_core_patch_once("  sqlite3_free(db->xavDeferredIndexes);\n" "\
  sqlite3_free(db->xavDeferredIndexes);
  while( db->nXavSeqHint>0 ) sqlite3_free(db->aXavSeqHint[--db->nXavSeqHint].zName);
" "the connection's close of its sequence rows")
_xav_core_patch_once("SQLITE_PRIVATE void sqlite3AutoincrementBegin(Parse *pParse){\n" "\
/* The row of sqlite_sequence where the table named was found last, or Null;
** and the note of where it was found (xavora build). */
/* The place of the table named among the connection's sequence rows, or
** their count where it has none. */
static int xavSeqHintAt(sqlite3 *db, const char *z){
  int i;
  for(i=0; i<db->nXavSeqHint; i++){
    if( strcmp(db->aXavSeqHint[i].zName, z)==0 ) break;
  }
  return i;
}
static void xavSeqHintFunc(sqlite3_context *ctx, int argc, sqlite3_value **argv){
  sqlite3 *db = sqlite3_context_db_handle(ctx);
  const char *z = (const char*)sqlite3_value_text(argv[0]);
  int i;
  UNUSED_PARAMETER(argc);
  if( z==0 ) return;
  i = xavSeqHintAt(db, z);
  if( i<db->nXavSeqHint ) sqlite3_result_int64(ctx, db->aXavSeqHint[i].iRow);
}
static void xavSeqNoteFunc(sqlite3_context *ctx, int argc, sqlite3_value **argv){
  sqlite3 *db = sqlite3_context_db_handle(ctx);
  const char *z = (const char*)sqlite3_value_text(argv[0]);
  int i;
  UNUSED_PARAMETER(argc);
  if( z==0 || sqlite3_value_type(argv[2])!=SQLITE_INTEGER ) return;
  i = xavSeqHintAt(db, z);
  if( i<db->nXavSeqHint ){
    db->aXavSeqHint[i].iRow = sqlite3_value_int64(argv[2]);
    return;
  }
  if( db->nXavSeqHint<(int)ArraySize(db->aXavSeqHint) ){
    char *zCopy = sqlite3_mprintf(\"%s\", z);
    if( zCopy==0 ) return;
    db->aXavSeqHint[db->nXavSeqHint].zName = zCopy;
    db->aXavSeqHint[db->nXavSeqHint].iRow = sqlite3_value_int64(argv[2]);
    db->nXavSeqHint++;
  }
}
static FuncDef xavSeqHintDef = { 1, SQLITE_UTF8, 0, 0, xavSeqHintFunc, 0, 0, 0, \"xav_seq_hint\", {0} };
static FuncDef xavSeqNoteDef = { 3, SQLITE_UTF8, 0, 0, xavSeqNoteFunc, 0, 0, 0, \"xav_seq_note\", {0} };
/* A call of one of them, its arguments from register p2 on, its result into
** p3. */
static void xavSeqCall(Parse *pParse, FuncDef *pFunc, int p2, int p3){
  Vdbe *v = pParse->pVdbe;
  sqlite3_context *pCtx = sqlite3DbMallocRawNN(pParse->db, SZ_CONTEXT(pFunc->nArg));
  if( pCtx==0 ) return;
  pCtx->pOut = 0;
  pCtx->pFunc = pFunc;
  pCtx->pVdbe = 0;
  pCtx->isError = 0;
  pCtx->argc = pFunc->nArg;
  pCtx->iOp = sqlite3VdbeCurrentAddr(v);
  sqlite3VdbeAddOp4(v, OP_Function, 0, p2, p3, (char*)pCtx, P4_FUNCCTX);
}
SQLITE_PRIVATE void sqlite3AutoincrementBegin(Parse *pParse){
" "sqlite3AutoincrementBegin")
_xav_core_patch_once("\
    sqlite3OpenTable(pParse, 0, p->iDb, pDb->pSchema->pSeqTab, OP_OpenRead);
    sqlite3VdbeLoadString(v, memId-1, p->pTab->zName);
    aOp = sqlite3VdbeAddOpList(v, ArraySize(autoInc), autoInc, iLn);
    if( aOp==0 ) break;
" "\
    int addrHint = 0;
    sqlite3OpenTable(pParse, 0, p->iDb, pDb->pSchema->pSeqTab, OP_OpenRead);
    sqlite3VdbeLoadString(v, memId-1, p->pTab->zName);
    if( p->iDb==0 ){
      /* The row found the last time, if it is there and is the table's. */
      sqlite3VdbeAddOp3(v, OP_Null, 0, memId, memId+2);
      xavSeqCall(pParse, &xavSeqHintDef, memId-1, memId+1);
      addrHint = sqlite3VdbeAddOp3(v, OP_SeekRowid, 0, 0, memId+1);
      sqlite3VdbeAddOp3(v, OP_Column, 0, 0, memId);
      sqlite3VdbeAddOp3(v, OP_Ne, memId-1, 0, memId);
      sqlite3VdbeChangeP5(v, SQLITE_JUMPIFNULL);
      sqlite3VdbeAddOp3(v, OP_Column, 0, 1, memId);
      sqlite3VdbeAddOp2(v, OP_AddImm, memId, 0);
      sqlite3VdbeAddOp2(v, OP_Copy, memId, memId+2);
      sqlite3VdbeAddOp0(v, OP_Goto);
    }
    aOp = sqlite3VdbeAddOpList(v, ArraySize(autoInc), autoInc, iLn);
    if( aOp==0 ) break;
    if( addrHint ){
      int addrList = sqlite3VdbeCurrentAddr(v) - ArraySize(autoInc);
      int addrNote;
      sqlite3VdbeChangeP2(v, addrHint, addrList);      /* not there: read them all */
      sqlite3VdbeChangeP2(v, addrHint+2, addrList);    /* another table's */
      sqlite3VdbeChangeP2(v, addrHint+6, addrList+11); /* found: to the Close */
      /* Found by reading: noted for the next time. */
      sqlite3VdbeAddOp2(v, OP_Goto, 0, sqlite3VdbeCurrentAddr(v)+3);
      addrNote = sqlite3VdbeCurrentAddr(v);
      xavSeqCall(pParse, &xavSeqNoteDef, memId-1, ++pParse->nMem);
      sqlite3VdbeAddOp2(v, OP_Goto, 0, addrList+11);
      aOp = sqlite3VdbeGetOp(v, addrList);
      aOp[8].p2 = addrNote;
    }
" "sqlite3AutoincrementBegin's reading of sqlite_sequence")
# A statement journal in memory cut back to where its statement began: the
# cut finds its place from the chunk of the last cut where it lies past that
# chunk's start, not by walking the chunk list from its first, which made
# each statement's release cost the length of the whole journal (a
# transaction holding a savepoint through many writes).
set(_memjournal_struct "  FilePoint readpoint;            /* Pointer to the end of the last xRead() */\n")
_xav_core_definition_once("${_core_text}" "${_memjournal_struct}" "MemJournal's read point"
                          "puts the last cut's chunk beside it")
string(REPLACE "${_memjournal_struct}" "${_memjournal_struct}  FilePoint xavCut;               /* Start and chunk of the last truncation's end (xavora build) */\n"
       _core_text "${_core_text}")
set(_memjournal_walk "\
    if( size==0 ){
      memjrnlFreeChunks(p->pFirst);
      p->pFirst = 0;
    }else{
      i64 iOff = p->nChunkSize;
      for(pIter=p->pFirst; ALWAYS(pIter) && iOff<size; pIter=pIter->pNext){
        iOff += p->nChunkSize;
      }
      if( ALWAYS(pIter) ){
        memjrnlFreeChunks(pIter->pNext);
        pIter->pNext = 0;
      }
    }
")
_xav_core_definition_once("${_core_text}" "${_memjournal_walk}" "memjrnlTruncate's walk"
                          "starts it from the last cut's chunk")
string(REPLACE "${_memjournal_walk}" "\
    if( size==0 ){
      memjrnlFreeChunks(p->pFirst);
      p->pFirst = 0;
      p->xavCut.pChunk = 0;
      p->xavCut.iOffset = 0;
    }else{
      i64 iOff = p->nChunkSize;
      pIter = p->pFirst;
      /* Every chunk up to the last cut's is still there (a cut before it
      ** moved the mark back to its own chunk). */
      if( p->xavCut.pChunk && p->xavCut.iOffset<size ){
        pIter = p->xavCut.pChunk;
        iOff = p->xavCut.iOffset + p->nChunkSize;
      }
      for(; ALWAYS(pIter) && iOff<size; pIter=pIter->pNext){
        iOff += p->nChunkSize;
      }
      if( ALWAYS(pIter) ){
        memjrnlFreeChunks(pIter->pNext);
        pIter->pNext = 0;
        p->xavCut.pChunk = pIter;
        p->xavCut.iOffset = iOff - p->nChunkSize;
      }else{
        p->xavCut.pChunk = 0;
        p->xavCut.iOffset = 0;
      }
    }
" _core_text "${_core_text}")
# A statement's registers keep their buffers of up to 4 KB when it halts (a
# reset), freed with the statement: each run made its record, its cursors and
# the texts it read in buffers allocated anew and freed again at its end (a
# row inserted by a prepared statement: several allocations for each).  What a
# register held is undefined after the halt, as before; only its buffer stays.
_xav_core_patch_once("static void closeAllCursors(Vdbe *p){\n" "\
/* The registers' values released at a statement's halt, each buffer of up to
** 4 KB kept for the next run (xavora build). */
static void xavReleaseMemArrayKeep(Mem *p, int N){
  Mem *pEnd;
  sqlite3 *db;
  if( p==0 || N==0 ) return;
  db = p->db;
  if( db->pnBytesFreed ){
    releaseMemArray(p, N);
    return;
  }
  pEnd = &p[N];
  /* A register that holds nothing of its own is left as it is, as
  ** releaseMemArray leaves it. */
  do{
    if( p->flags&(MEM_Agg|MEM_Dyn) ){
      sqlite3VdbeMemRelease(p);
      if( p->szMalloc ) p->z = p->zMalloc;
      p->flags = MEM_Undefined;
    }else if( p->szMalloc ){
      if( p->szMalloc>4096 ){
        sqlite3DbNNFreeNN(db, p->zMalloc);
        p->szMalloc = 0;
      }else{
        p->z = p->zMalloc;
      }
      p->flags = MEM_Undefined;
    }
  }while( (++p)<pEnd );
}
static void closeAllCursors(Vdbe *p){
" "closeAllCursors")
_xav_core_patch_once("  closeCursorsInFrame(p);\n  releaseMemArray(p->aMem, p->nMem);\n" "\
  closeCursorsInFrame(p);
  xavReleaseMemArrayKeep(p->aMem, p->nMem);
" "closeAllCursors' release of the registers")
_xav_core_patch_once("    releaseMemArray(p->aVar, p->nVar);\n    if( p->pVList ) sqlite3DbNNFreeNN(db, p->pVList);\n" "\
    releaseMemArray(p->aVar, p->nVar);
    releaseMemArray(p->aMem, p->nMem);   /* the buffers kept since its last halt */
    if( p->pVList ) sqlite3DbNNFreeNN(db, p->pVList);
" "sqlite3VdbeClearObject's registers")
# Each table's counter in sqlite_sequence, inside a transaction, is kept by
# the connection after an insert raised it and written into its row once,
# before the next statement that commits, opens, releases or rolls back to a
# savepoint or names sqlite_sequence (where every such statement reads or
# writes the file's rows as before); an insert into the table meanwhile goes
# on from the value kept.  A rollback of the whole transaction (a ROLLBACK or
# an error's) forgets what is kept; a rollback to a savepoint comes after it
# was written, so it undoes the row as before.  Outside a transaction, with foreign keys on, or where the row is
# not yet there, the insert writes the row itself as before.  Every insert
# used to read and rewrite the row (a page write and two cursors a row).
_xav_core_patch_once("  int nXavSeqHint;\n" "\
  int nXavSeqHint;
  i64 aXavSeqKept[16];          /* The counter kept for aXavSeqHint[i] (xavora build) */
  u8 aXavSeqIsKept[16];
  int nXavSeqKept;
  u8 xavSeqWriting;
" "the connection's kept counters")
_xav_core_patch_once("  bft mayAbort :1;     /* True if statement may throw an ABORT exception */\n" "\
  bft mayAbort :1;     /* True if statement may throw an ABORT exception */
  bft xavSeqWrite :1;  /* Kept counters written before it runs (xavora build) */
" "the parse's note of kept counters")
_xav_core_patch_once("  bft usesStmtJournal:1;  /* True if uses a statement journal */\n" "\
  bft usesStmtJournal:1;  /* True if uses a statement journal */
  bft xavSeqWrite:1;      /* Kept counters written before it runs (xavora build) */
" "the statement's note of kept counters")
_xav_core_patch_once("  p->usesStmtJournal = (u8)(pParse->isMultiWrite && pParse->mayAbort);\n" "\
  p->usesStmtJournal = (u8)(pParse->isMultiWrite && pParse->mayAbort);
  p->xavSeqWrite = pParse->xavSeqWrite;
" "sqlite3VdbeMakeReady's note of kept counters")
_xav_core_patch_once("  v = sqlite3GetVdbe(pParse);\n  if( v ){\n    sqlite3VdbeAddOp2(v, OP_AutoCommit, 1, isRollback);\n" "\
  /* A ROLLBACK forgets the counters kept: nothing to write before it. */
  if( !isRollback ) pParse->xavSeqWrite = 1;
  v = sqlite3GetVdbe(pParse);
  if( v ){
    sqlite3VdbeAddOp2(v, OP_AutoCommit, 1, isRollback);
" "sqlite3EndTransaction's kept counters")
_xav_core_patch_once("    sqlite3VdbeAddOp4(v, OP_Savepoint, op, 0, 0, zName, P4_DYNAMIC);\n" "\
    pParse->xavSeqWrite = 1;
    sqlite3VdbeAddOp4(v, OP_Savepoint, op, 0, 0, zName, P4_DYNAMIC);
" "sqlite3Savepoint's kept counters")
_xav_core_patch_once("  p = sqlite3FindTable(db, zName, zDbase);\n  if( p==0 ){\n" "\
  p = sqlite3FindTable(db, zName, zDbase);
  if( p && p->pSchema && p==p->pSchema->pSeqTab ){
    sqlite3ParseToplevel(pParse)->xavSeqWrite = 1;
  }
  if( p==0 ){
" "sqlite3LocateTable's sqlite_sequence")
_xav_core_patch_once("SQLITE_PRIVATE void sqlite3AutoincrementBegin(Parse *pParse){\n" "\
/* The counter kept for the table named, or Null (xavora build). */
static void xavSeqKeptFunc(sqlite3_context *ctx, int argc, sqlite3_value **argv){
  sqlite3 *db = sqlite3_context_db_handle(ctx);
  const char *z;
  int i;
  UNUSED_PARAMETER(argc);
  if( db->nXavSeqKept==0 ) return;
  z = (const char*)sqlite3_value_text(argv[0]);
  if( z==0 ) return;
  i = xavSeqHintAt(db, z);
  if( i<db->nXavSeqHint && db->aXavSeqIsKept[i] ) sqlite3_result_int64(ctx, db->aXavSeqKept[i]);
}
/* Keeps the table's new counter (its name, the counter, its row of
** sqlite_sequence) in place of writing it, where the connection can: 1 if
** kept, 0 if the statement is to write it. */
static void xavSeqKeepFunc(sqlite3_context *ctx, int argc, sqlite3_value **argv){
  sqlite3 *db = sqlite3_context_db_handle(ctx);
  const char *z = (const char*)sqlite3_value_text(argv[0]);
  int i;
  UNUSED_PARAMETER(argc);
  sqlite3_result_int(ctx, 0);
  if( z==0 ) return;
  i = xavSeqHintAt(db, z);
  if( i<db->nXavSeqHint && db->aXavSeqIsKept[i] ){
    /* Kept already, so inside this transaction: kept again, its row the
    ** same (the statement read none). */
    db->aXavSeqKept[i] = sqlite3_value_int64(argv[1]);
    sqlite3_result_int(ctx, 1);
    return;
  }
  if( db->autoCommit || db->xavSeqWriting
   || (db->flags & SQLITE_ForeignKeys)!=0
   || sqlite3_value_type(argv[1])!=SQLITE_INTEGER
   || sqlite3_value_type(argv[2])!=SQLITE_INTEGER ){
    return;
  }
  if( i==db->nXavSeqHint ){
    char *zCopy;
    if( i>=(int)ArraySize(db->aXavSeqHint) ) return;
    zCopy = sqlite3_mprintf(\"%s\", z);
    if( zCopy==0 ) return;
    db->aXavSeqHint[i].zName = zCopy;
    db->aXavSeqIsKept[i] = 0;
    db->nXavSeqHint++;
  }
  db->aXavSeqHint[i].iRow = sqlite3_value_int64(argv[2]);
  db->aXavSeqKept[i] = sqlite3_value_int64(argv[1]);
  db->aXavSeqIsKept[i] = 1;
  db->nXavSeqKept++;
  sqlite3_result_int(ctx, 1);
}
static FuncDef xavSeqKeptDef = { 1, SQLITE_UTF8, 0, 0, xavSeqKeptFunc, 0, 0, 0, \"xav_seq_kept\", {0} };
static FuncDef xavSeqKeepDef = { 3, SQLITE_UTF8, 0, 0, xavSeqKeepFunc, 0, 0, 0, \"xav_seq_keep\", {0} };
SQLITE_PRIVATE void sqlite3AutoincrementBegin(Parse *pParse){
" "sqlite3AutoincrementBegin's kept counters")
_xav_core_patch_once("    int addrHint = 0;\n" "\
    int addrHint = 0;
    int addrKept = 0;
" "sqlite3AutoincrementBegin's jump past the reading")
_xav_core_patch_once("\
    sqlite3OpenTable(pParse, 0, p->iDb, pDb->pSchema->pSeqTab, OP_OpenRead);
    sqlite3VdbeLoadString(v, memId-1, p->pTab->zName);
    if( p->iDb==0 ){
      /* The row found the last time, if it is there and is the table's. */
      sqlite3VdbeAddOp3(v, OP_Null, 0, memId, memId+2);
" "\
    sqlite3VdbeLoadString(v, memId-1, p->pTab->zName);
    if( p->iDb==0 ){
      /* The counter kept for the table since an insert raised it: nothing
      ** of sqlite_sequence is read (the row is the connection's note). */
      int addrNone;
      xavSeqCall(pParse, &xavSeqKeptDef, memId-1, memId);
      addrNone = sqlite3VdbeAddOp1(v, OP_IsNull, memId);
      sqlite3VdbeAddOp2(v, OP_Null, 0, memId+1);
      sqlite3VdbeAddOp2(v, OP_Copy, memId, memId+2);
      addrKept = sqlite3VdbeAddOp0(v, OP_Goto);
      sqlite3VdbeJumpHere(v, addrNone);
    }
    sqlite3OpenTable(pParse, 0, p->iDb, pDb->pSchema->pSeqTab, OP_OpenRead);
    if( p->iDb==0 ){
      /* The row found the last time, if it is there and is the table's. */
      sqlite3VdbeAddOp3(v, OP_Null, 0, memId, memId+2);
" "sqlite3AutoincrementBegin's kept counter")
_xav_core_patch_once("      aOp[8].p2 = addrNote;\n" "\
      aOp[8].p2 = addrNote;
      if( addrKept ) sqlite3VdbeJumpHere(v, addrKept);  /* kept: past it all */
" "sqlite3AutoincrementBegin's kept counter's jump")
_xav_core_patch_once("\
    sqlite3VdbeAddOp3(v, OP_Le, memId+2, sqlite3VdbeCurrentAddr(v)+7, memId);
    VdbeCoverage(v);
    sqlite3OpenTable(pParse, 0, p->iDb, pDb->pSchema->pSeqTab, OP_OpenWrite);
" "\
    if( p->iDb==0 ){
      /* Kept by the connection where it can be, not written now. */
      sqlite3VdbeAddOp3(v, OP_Le, memId+2, sqlite3VdbeCurrentAddr(v)+9, memId);
      xavSeqCall(pParse, &xavSeqKeepDef, memId-1, iRec);
      sqlite3VdbeAddOp3(v, OP_If, iRec, sqlite3VdbeCurrentAddr(v)+7, 0);
    }else{
      sqlite3VdbeAddOp3(v, OP_Le, memId+2, sqlite3VdbeCurrentAddr(v)+7, memId);
    }
    VdbeCoverage(v);
    sqlite3OpenTable(pParse, 0, p->iDb, pDb->pSchema->pSeqTab, OP_OpenWrite);
" "autoIncrementEnd's kept counter")
_xav_core_patch_once("SQLITE_API int sqlite3_step(sqlite3_stmt *pStmt){\n" "\
/* The counters the connection keeps written into their rows of
** sqlite_sequence, as the inserts that raised them would have written them:
** the rows' number of changes and the update hook untouched (xavora build). */
static int xavSeqWriteKept(sqlite3 *db){
  sqlite3_stmt *pWrite = 0;
  void (*xHook)(void*,int,const char*,const char*,sqlite3_int64) = db->xUpdateCallback;
  void *pHookArg = db->pUpdateArg;
  i64 nChange = db->nChange;
  i64 nTotalChange = db->nTotalChange;
  int rc;
  int i;
  db->xavSeqWriting = 1;
  db->xUpdateCallback = 0;
  rc = sqlite3_prepare_v2(db, \"UPDATE main.sqlite_sequence SET seq = ?1 WHERE rowid = ?2\", -1, &pWrite, 0);
  for(i=0; rc==SQLITE_OK && i<db->nXavSeqHint; i++){
    if( !db->aXavSeqIsKept[i] ) continue;
    sqlite3_bind_int64(pWrite, 1, db->aXavSeqKept[i]);
    sqlite3_bind_int64(pWrite, 2, db->aXavSeqHint[i].iRow);
    rc = sqlite3_step(pWrite);
    if( rc==SQLITE_DONE ){
      rc = sqlite3_changes64(db)==1 ? SQLITE_OK : SQLITE_CORRUPT_SEQUENCE;
    }
    sqlite3_reset(pWrite);
    if( rc==SQLITE_OK ){
      db->aXavSeqIsKept[i] = 0;
      db->nXavSeqKept--;
    }
  }
  sqlite3_finalize(pWrite);
  db->xUpdateCallback = xHook;
  db->pUpdateArg = pHookArg;
  db->nChange = nChange;
  db->nTotalChange = nTotalChange;
  db->xavSeqWriting = 0;
  return rc;
}
SQLITE_API int sqlite3_step(sqlite3_stmt *pStmt){
" "sqlite3_step's writing of kept counters")
_xav_core_patch_once("  db = v->db;\n  sqlite3_mutex_enter(db->mutex);\n  while( (rc = sqlite3Step(v))==SQLITE_SCHEMA\n" "\
  db = v->db;
  sqlite3_mutex_enter(db->mutex);
  if( db->nXavSeqKept>0 && v->xavSeqWrite && !db->xavSeqWriting
   && v->eVdbeState==VDBE_READY_STATE ){
    rc = xavSeqWriteKept(db);
    if( rc!=SQLITE_OK ){
      rc = sqlite3ApiExit(db, rc);
      sqlite3_mutex_leave(db->mutex);
      return rc;
    }
  }
  while( (rc = sqlite3Step(v))==SQLITE_SCHEMA
" "sqlite3_step's kept counters")
_xav_core_patch_once("  schemaChange = (db->mDbFlags & DBFLAG_SchemaChange)!=0 && db->init.busy==0;\n" "\
  schemaChange = (db->mDbFlags & DBFLAG_SchemaChange)!=0 && db->init.busy==0;
  /* The counters kept are undone with the transaction (xavora build). */
  for(i=0; i<db->nXavSeqHint; i++) db->aXavSeqIsKept[i] = 0;
  db->nXavSeqKept = 0;
" "sqlite3RollbackAll's kept counters")
# Rows an inserter holds back to write many to one statement (platform/jet/
# detail/CoreHeldRows.h, .inc) are written before any statement that reads
# their table starts: the connection keeps the holder's function, the
# table's b-trees and each statement's answer to whether it opens one.
_xav_core_patch_once("  u8 xavSeqWriting;\n" "\
  u8 xavSeqWriting;
  int (*xXavHeldWrite)(void*, char**);  /* Writes the rows held (xavora build) */
  void *pXavHeldArg;
  char zXavHeldTable[128];
  Pgno aXavHeldRoot[64];
  int nXavHeldRoot;
  u32 xavHeldGen;
  u8 xavHeldBusy;
" "the connection's rows held")
_xav_core_patch_once("  bft xavSeqWrite:1;      /* Kept counters written before it runs (xavora build) */\n" "\
  bft xavSeqWrite:1;      /* Kept counters written before it runs (xavora build) */
  u32 xavHeldGen;         /* The rows held it was looked at for (xavora build) */
  u8 xavHeldTouch;        /* Whether it reads them */
" "the statement's note of rows held")
_xav_core_patch_once("SQLITE_API int sqlite3_step(sqlite3_stmt *pStmt){\n" "\
#include \"CoreHeldRows.inc\"
SQLITE_API int sqlite3_step(sqlite3_stmt *pStmt){
" "sqlite3_step's rows held")
_xav_core_patch_once("  db = v->db;\n  sqlite3_mutex_enter(db->mutex);\n  if( db->nXavSeqKept>0 && v->xavSeqWrite" "\
  db = v->db;
  sqlite3_mutex_enter(db->mutex);
  /* Rows held written first: their counter then goes with the others. */
  if( db->xXavHeldWrite ){
    rc = xavHeldRowsBefore(db, v);
    if( rc!=SQLITE_OK ){
      rc = sqlite3ApiExit(db, rc);
      sqlite3_mutex_leave(db->mutex);
      return rc;
    }
  }
  if( db->nXavSeqKept>0 && v->xavSeqWrite" "sqlite3_step's writing of rows held")
# An INSERT of one row whose triggers are BEFORE triggers that only read (a
# relation's check that the row's parent is there, raising an error where it
# is not) needs no statement journal: the triggers run before the row is
# written and change nothing, and every rule of the table is checked before
# the first page changes, as for a table without triggers, so a refusal
# leaves nothing to undo.  Each such row used to copy every page it touched
# aside first and open and close a savepoint of the pager's for it.  An
# INSERT from a SELECT, of several rows, with an upsert or REPLACE, inside a
# trigger, on a view, with foreign keys on, or with any trigger that writes
# or fires after the row keeps its journal as before.
_xav_core_patch_once("SQLITE_PRIVATE void sqlite3Insert(\n  Parse *pParse,        /* Parser context */\n" "\
/* Whether the triggers of a one-row INSERT leave it written by one write
** that nothing stops half-way: each fires before the row and only reads
** (xavora build). */
static int xavInsertTriggersOnlyRead(Parse *pParse, Trigger *pTrigger, int tmask,
                                     int onError, Upsert *pUpsert, int isView){
  Trigger *p;
  TriggerStep *s;
  if( tmask!=TRIGGER_BEFORE || pUpsert!=0 || onError==OE_Replace || isView ) return 0;
  if( pParse->pToplevel!=0 || pParse->nested ) return 0;
  if( pParse->db->flags & SQLITE_ForeignKeys ) return 0;
  for(p=pTrigger; p; p=p->pNext){
    if( p->bReturning ) return 0;
    if( p->op!=TK_INSERT ) continue;
    if( p->tr_tm!=TRIGGER_BEFORE ) return 0;
    for(s=p->step_list; s; s=s->pNext){
      if( s->op!=TK_SELECT ) return 0;
    }
  }
  return 1;
}
SQLITE_PRIVATE void sqlite3Insert(
  Parse *pParse,        /* Parser context */
" "sqlite3Insert's triggers that only read")
_xav_core_patch_once("  sqlite3BeginWriteOperation(pParse, pSelect || pTrigger, iDb);\n" "\
  sqlite3BeginWriteOperation(pParse, pSelect || (pTrigger
      && !xavInsertTriggersOnlyRead(pParse, pTrigger, tmask, onError, pUpsert, isView)), iDb);
" "sqlite3Insert's statement journal")
# Written only when it changes, so that a new configure rebuilds nothing.
file(WRITE "${_core_patched}.new" "${_core_text}")
file(COPY_FILE "${_core_patched}.new" "${_core_patched}" ONLY_IF_DIFFERENT)
file(REMOVE "${_core_patched}.new")
unset(_core_text)

add_library(XavSqliteCore STATIC "${_core_patched}" ${PROJECT_SOURCE_DIR}/platform/jet/detail/CoreSha1.c)
target_include_directories(XavSqliteCore PRIVATE ${PROJECT_SOURCE_DIR}/platform/jet/detail)
target_include_directories(XavSqliteCore SYSTEM PUBLIC ${XAVORA_SQLITE_CORE_DIR})
# The amalgamation is one unit already; its warnings are not ours to mend.
set_target_properties(XavSqliteCore PROPERTIES UNITY_BUILD OFF)
set_source_files_properties("${_core_patched}" PROPERTIES COMPILE_OPTIONS -w)
# The core's calls of its own interface functions (a value's type, its
# number, the mutex) bind to its own definitions, as the one copy of SQLite in
# the process, and may be inlined: not made through the library's table of
# functions another library might replace.
target_compile_options(XavSqliteCore PRIVATE $<$<COMPILE_LANG_AND_ID:C,GNU,Clang>:-fno-semantic-interposition>)
target_compile_definitions(XavSqliteCore PRIVATE
  # Connections may be used from more than one thread (the engine opens each
  # for one thread, without its own lock).
  SQLITE_THREADSAFE=1
  # Sorts and the planner's automatic indexes in memory, as before.
  SQLITE_TEMP_STORE=2
  # Deleted rows are overwritten, not left readable in free pages.
  SQLITE_SECURE_DELETE
  # Double-quoted texts are names only, never strings (the engine's SQL
  # writes strings in single quotes).
  SQLITE_DQS=0
  # No extension is ever loaded into the process.
  SQLITE_OMIT_LOAD_EXTENSION
  # The cipher of the data sets: the SQLCipher scheme in its version-3
  # settings (PBKDF2-HMAC-SHA1 of 64,000 rounds, AES-256-CBC, HMAC-SHA1 per
  # page), as the data sets are written.  The engine sets the page size of
  # each connection (4 KB for new files, 1 KB for older ones).  Of the other
  # schemes only ChaCha20 is built, because the core's value functions need
  # it; nothing selects it (a file cannot: the scheme is the connection's).
  CODEC_TYPE=CODEC_TYPE_SQLCIPHER
  SQLCIPHER_VERSION_DEFAULT=SQLCIPHER_VERSION_3
  SQLITE3MC_USE_SQLCIPHER_LEGACY
  WXSQLITE3_HAVE_CIPHER_AES_128_CBC=0
  WXSQLITE3_HAVE_CIPHER_AES_256_CBC=0
  WXSQLITE3_HAVE_CIPHER_RC4=0
  WXSQLITE3_HAVE_CIPHER_ASCON128=0
  WXSQLITE3_HAVE_CIPHER_AEGIS=0
  WXSQLITE3_HAVE_CIPHER_SQLCIPHER=1
)
find_package(Threads REQUIRED)
target_link_libraries(XavSqliteCore PRIVATE Threads::Threads ${CMAKE_DL_LIBS} m)
