# tarv-cli lay with pattern scripts: listing, laying with a script, saving the laid area as a
# script and laying with that again, and the messages of broken scripts (exit status 2).
# -DCLI=<tarv-cli> -DWORK=<scratch folder>

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(data "${WORK}/data")

include("${CMAKE_CURRENT_LIST_DIR}/CliChecks.cmake")

# The first run makes the data folder with its pattern folder.
execute_process(COMMAND "${CLI}" lay --list --data "${data}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
expect("first list failed (${rc}): ${err}" rc EQUAL 0)
set(scripts "${data}/Patterns/Probe")
file(MAKE_DIRECTORY "${scripts}")
# Two boards of 400 x 14 in half offset, repeated every 400 along the boards and every 29
# across; a comma as decimal separator is read too.
file(WRITE "${scripts}/Halbverband.ini"
     "[Header]\r\nName=Halbverband\r\nAnzahlLayer=1\r\nAnzahlArtikel=2\r\nVerlattung=QUER\r\n"
     "Lattenabstand=40\r\nInfo=Halber Verband\r\n[Layer1]\r\ndx=400.0\r\ndy=29,0\r\n"
     "[Artikel1]\r\nNr=12200\r\nLayer=1\r\nx=0.000\r\ny=0.000\r\nr=0.000\r\n"
     "[Artikel2]\r\nNr=12200\r\nLayer=1\r\nx=200.000\r\ny=14.500\r\nr=0.000\r\n")
file(WRITE "${scripts}/Fremdartikel.ini"
     "[Header]\nAnzahlLayer=1\nAnzahlArtikel=1\n[Artikel1]\nNr=999999\n")
file(WRITE "${scripts}/Ebene.ini"
     "[Header]\nAnzahlLayer=1\nAnzahlArtikel=1\n[Artikel1]\nNr=12200\nLayer=2\n")
file(WRITE "${scripts}/Leer.ini" "; kein Header\n")

execute_process(COMMAND "${CLI}" lay --list --data "${data}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
expect("list failed (${rc}): ${err}" rc EQUAL 0)
expect("list lacks the script: ${out}" out MATCHES "Probe\\\\Halbverband +Halber Verband")
execute_process(COMMAND "${CLI}" lay --list --data "${data}" --json
                RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE err)
expect("list --json failed (${rc}): ${err}" rc EQUAL 0)
string(JSON n LENGTH "${json}")
set(found "")
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
    string(JSON script ERROR_VARIABLE none GET "${json}" ${i} Script)
    if(NOT none)
        list(APPEND found "${script}")
    endif()
endforeach()
# The test's own catalogue beside the shipped ones, each by identifier, in order.
list(FILTER found INCLUDE REGEX "^(Probe|Terrasse)\\\\")
list(JOIN found "," found)
expect("scripts listed: ${found}"
       found STREQUAL "Probe\\Ebene,Probe\\Fremdartikel,Probe\\Halbverband,Probe\\Leer,\
Terrasse\\Dreierverband,Terrasse\\Fliesen_Schachbrett,Terrasse\\Trennbohle,\
Terrasse\\Trennbohle_Pergola,Terrasse\\Zierstreifen,Terrasse\\Zwei_Breiten")

# Laying with the script, without --article: its first board is the article.
set(outline "0,0 500,0 500,400 0,400")
execute_process(
    COMMAND "${CLI}" lay --data "${data}" --outline "${outline}" --script "Probe\\Halbverband"
            --edge 0 --json --save-script "${WORK}/Gespeichert.ini"
    RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE err)
expect("lay --script failed (${rc}): ${err}" rc EQUAL 0)
json_get(name "${json}" ShapeList 0 Layers 0 Name)
json_get(script "${json}" ShapeList 0 Layers 0 Script)
expect("generator ${name} ${script}"
       name STREQUAL "Komplexes Muster" AND script STREQUAL "Probe\\Halbverband")
json_get(kept "${json}" ShapeList 0 Layers 0 kept)
string(JSON objects LENGTH "${json}" ShapeList 0 Layers 0 objects)
expect("kept ${kept}, ${objects} objects" kept GREATER 40 AND kept EQUAL objects)
json_get(article "${json}" ShapeList 0 Layers 0 objects 0 ArtikelNr)
expect("article ${article}" article STREQUAL "12200")

# The saved script holds every laid board once; laid without repeat it places them all again.
file(READ "${WORK}/Gespeichert.ini" saved)
# (file(READ) drops the CR of the CR LF line ends)
foreach(line "AnzahlArtikel=${kept}\n" "Verlattung=QUER\nLattenabstand=40.00\n")
    string(FIND "${saved}" "${line}" at)
    expect("saved script lacks ${line}" at GREATER -1)
endforeach()
file(COPY "${WORK}/Gespeichert.ini" DESTINATION "${scripts}")
execute_process(
    COMMAND "${CLI}" lay --data "${data}" --outline "${outline}" --script "Probe\\Gespeichert"
            --edge 0 --json
    RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE err)
expect("lay with the saved script failed (${rc}): ${err}" rc EQUAL 0)
json_get(generated "${json}" ShapeList 0 Layers 0 generated)
expect("saved script placed ${generated}, not ${kept}" generated EQUAL kept)

# Broken scripts: the reader's message, exit status 2.
foreach(case "Probe\\Fremdartikel|Script Fehler : Artikel 1 nicht im Artikelstamm gefunden."
             "Probe\\Ebene|Script Fehler : Artikel 1"
             "Probe\\Leer|Script Fehler : AnzahlLayer fehlt"
             "Probe\\Fehlt|Musterscript \"Probe\\Fehlt\" gibt es nicht"
             "..\\x|Script Fehler : ungültiger Name")
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 script)
    list(GET parts 1 message)
    execute_process(
        COMMAND "${CLI}" lay --data "${data}" --outline "${outline}" --script "${script}"
                --article 12200 --edge 0
        RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    expect("${script}: status ${rc}" rc EQUAL 2)
    string(FIND "${err}" "${message}" at)
    expect("${script}: ${err}" at GREATER -1)
endforeach()
