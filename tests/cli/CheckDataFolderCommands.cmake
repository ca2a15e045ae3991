# Every command that uses a data folder finds it one way: --data, else TARV_DATA_DIR, else the
# user's. Each runs here with only TARV_DATA_DIR naming a folder whose catalogue and settings no
# other folder has. A plan naming an article that catalogue lacks ends every command that
# needs its articles with status 2.
# -DCLI=<tarv-cli> -DPLANS=<plan fixtures> -DWORK=<scratch folder>

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

include("${CMAKE_CURRENT_LIST_DIR}/CliChecks.cmake")

# A home of their own: the user's data folder, were it taken, would be there.
set(home "${WORK}/home")
set(env ${CMAKE_COMMAND} -E env --unset=TARV_DATA_DIR HOME=${home}
        XDG_DATA_HOME=${home}/share XDG_CONFIG_HOME=${home}/config)

# The folder: the sample data, a board and a module only it has, and a default batten article
# of its own for older plans.
set(data "${WORK}/data")
execute_process(COMMAND ${env} "${CLI}" catalogue --data "${data}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
expect("data folder not made (${rc}): ${err}" rc EQUAL 0)
file(WRITE "${data}/USER.DAT"
    "ArtikelNr;Warengruppe;ArtikelTyp;ArtikelName;Version;VLaenge;VBreite;BLaenge;BBreite;"
    "PckEinheit;Preis;Preisart;Lattenabstand;LattenNr;KlammerNr;ArtikelInfo;ArtikelImage;"
    "ArtikelImageIndex;ArtikelColor;Hidden;WarengruppeInfo;WarengruppeImage;Preis2;Preis3;"
    "AngebotsTextNr1;AngebotsTextNr2;AutoInsert;Multiplikator;OptionalArtikel;"
    "Winkelverbinder;Laengsverbinder\r\n"
    "99103;Testdielen;PL;Testdiele 25x145;6;488,00;14,50;488,00;14,50;10,00;7,90;1;50,00;"
    "30100;40210;;;0;clGray;0;;;7,90;7,90;0;0;0;1;;;;\r\n"
    "99100;Testmodule;MO;Testkuebel;6;0,00;0,00;0,0;0,0;1,00;149,00;2;0,0;;;;"
    "pflanzkuebel_100.mod;0;clMaroon;0;;;149,00;149,00;0;0;0;1;;;;\r\n")
file(APPEND "${data}/Tarv.ini" "Tarv\\General\\DefaultUKArtikel=30200\n")
set(plan "${WORK}/plan.pln")
execute_process(
    COMMAND ${env} "${CLI}" lay --data "${data}" --outline "0,0 400,0 400,300 0,300"
            --article 99103 --pattern "Halber Versatz" --edge 0 --save "${plan}"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
expect("lay failed (${rc}): ${err}" rc EQUAL 0)

# command: its arguments, then what its output shows of the folder.
set(catalogue_args catalogue)
set(catalogue_shows "99103")
set(lay_args lay --outline "0,0 400,0 400,300 0,300" --article 99103
             --pattern "Halber Versatz" --edge 0)
set(lay_shows "Fläche 0: 12,00 m², Ebene 0: Halber Versatz")
set(modul_args modul 99100)
set(modul_shows "Modul 99100 Testkuebel")
set(info_args info "${PLANS}/version2.pln")
set(info_shows "Lattenartikel: 30200")
set(convert_args convert "${PLANS}/version2.pln" "${WORK}/konvertiert.pln")
set(convert_shows ".*") # checked below
set(bedarf_args bedarf "${plan}")
set(bedarf_shows "99103: [0-9]+ Posten, [0-9]+ Lagerstücke")
set(angebot_args angebot "${plan}")
set(angebot_shows "99103")
set(schnittliste_args schnittliste "${plan}")
set(schnittliste_shows "Schnittliste")
foreach(command catalogue lay modul info convert bedarf angebot schnittliste)
    execute_process(COMMAND ${env} "TARV_DATA_DIR=${data}" "${CLI}" ${${command}_args}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    expect("${command} failed (${rc}): ${err}" rc EQUAL 0)
    expect("${command} did not use the folder: ${out}" out MATCHES "${${command}_shows}")
endforeach()
# The converted plan holds the folder's batten article; another folder's is not taken for it.
execute_process(COMMAND ${env} "${CLI}" info --data "${WORK}/andere" "${WORK}/konvertiert.pln"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
expect("convert did not use the folder (${rc}): ${out}${err}" out MATCHES "Lattenartikel: 30200")

# Commands whose output shows nothing of the folder set it up on first use.
foreach(command "render;${plan};${WORK}/bild.png" "lay;--list-uk")
    list(GET command 0 name)
    set(folder "${WORK}/neu-${name}")
    execute_process(COMMAND ${env} "TARV_DATA_DIR=${folder}" "${CLI}" ${command}
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    expect("${name} failed (${rc}): ${err}" rc EQUAL 0)
    expect("${name} did not use ${folder}" EXISTS "${folder}/Tarv.ini")
endforeach()

# Without the board in the catalogue: the message names it, exit status 2 for every command.
file(REMOVE "${data}/USER.DAT")
foreach(command bedarf angebot schnittliste)
    execute_process(COMMAND ${env} "${CLI}" ${command} "${plan}" --data "${data}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    expect("${command} with a missing article: status ${rc}, ${err}"
           rc EQUAL 2 AND err MATCHES "\"99103\" nicht im Artikelstamm gefunden")
endforeach()
